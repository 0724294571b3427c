// Packing conversion and the cost-price currency factor against the demo shop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/caller_context.h"
#include "demo/demo_database.h"
#include "items/frmPopupItem.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/headless_host.h"
#include "suite/register_components.h"

namespace siq::items {
namespace {

class ConversionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("siq-items-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder);
        demo::createWorkspace(folder.string());
        setAppFolder(folder.string());
        conn = std::make_shared<ado::Connection>();
        conn->Open("sqlite:" + (folder / "shop.db").string());
        suite::registerSuiteComponents();
        CallerContext& ctx = callerContext();
        ctx = CallerContext{};
        ctx.adocon = conn;
        ctx.intUserID = 1;
        ctx.intShopID = 1;
        ctx.intcompanyid = 1;
        ctx.strInvoiceType = "Q";
        ctx.MsgboxTitle = "Special Invoice";
    }
    void TearDown() override {
        callerContext() = CallerContext{};
        conn->Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    std::shared_ptr<ado::Connection> conn;
    forms::HeadlessHost host;
    forms::HostScope hostScope{host};
    frmPopupItem screen;  // not loaded: these members need no editor
};

TEST_F(ConversionsTest, StockInPackingsOfTheItem) {
    EXPECT_DOUBLE_EQ(screen.getConvertedPackQuantity(1, 5, 110), 22);  // bags of 5 kg
    EXPECT_DOUBLE_EQ(screen.getConvertedPackQuantity(6, 3, 200), 8.333);
    // Item 1 is sold by weight: the carton has no capacity row in kilograms.
    EXPECT_DOUBLE_EQ(screen.getConvertedPackQuantity(1, 3, 110), 0);
    conn->Execute("update aPackingTypeCapacityDetail set Quantity = 0 where PackingTypeId = 5");
    EXPECT_DOUBLE_EQ(screen.getConvertedPackQuantity(1, 5, 110), 110);
}

TEST_F(ConversionsTest, CostPriceCurrencyFactor) {
    const double rate2 =
        conn->Execute(
                "select sellingrate from exchangeratedetail where currencyid = 2 and "
                "companyid = 1")
            ->Fields(0)
            .Value()
            .toDouble();
    const double rate1 =
        conn->Execute(
                "select sellingrate from exchangeratedetail where currencyid = 1 and "
                "companyid = 1")
            ->Fields(0)
            .Value()
            .toDouble();
    EXPECT_DOUBLE_EQ(screen.ConvertCostPrice(1), 1);
    EXPECT_DOUBLE_EQ(screen.ConvertCostPrice(2), rate2 / rate1);
    EXPECT_DOUBLE_EQ(screen.ConvertCostPrice(99), 0);  // no rate for the target currency
    // Without a rate for the inventory currency there is no cost to convert.
    conn->Execute("delete from exchangeratedetail where currencyid = 1");
    EXPECT_DOUBLE_EQ(screen.ConvertCostPrice(2), 0);
}

}  // namespace
}  // namespace siq::items
