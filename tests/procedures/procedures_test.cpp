// The shop procedures, called as the screens call them: as text, or as a command with
// parameters and a return value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_database.h"
#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "procedures/shop_procedures.h"

using namespace siq::ado;

namespace {

// Each test gets its own demo SQLite file, with the process id and a counter in its name, so tests
// and parallel test processes never share one.
class ShopProcedures : public ::testing::Test {
  protected:
    void SetUp() override {
        siq::registerShopProcedures();
        static int counter = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("siq-proc-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".db");
        // Removes a file left over from an earlier run before createDatabase builds it afresh.
        std::filesystem::remove(path_);
        siq::demo::createDatabase(path_.string(), true);
        conn = std::make_shared<Connection>();
        conn->Open("sqlite:" + path_.string());
    }
    void TearDown() override {
        conn->Close();
        // Removes the database together with the side files that may sit next to it.
        for (const char* suffix : {"", "-wal", "-shm", "-siqqueue"}) {
            std::filesystem::remove(path_.string() + suffix);
        }
    }

    // The rows of a call sent as text, each row its fields as text joined by "|".
    std::vector<std::string> rows(const std::string& call) {
        std::vector<std::string> out;
        for (auto rs = conn->Execute(call); !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                // No "|" goes before the first field.
                row += (i ? "|" : "") + rs->Fields(i).Value().toString();
            }
            out.push_back(row);
        }
        return out;
    }

    // Calls the credit-limit procedure with company and shop 1; RETURN_VALUE is appended first, so
    // it is read back as parameter 0, and the cases below expect 1 when the limit is exceeded and
    // 0 otherwise.
    int creditCheck(int customer, siq::Variant processDate, double amount) {
        Command cmd;
        cmd.ActiveConnection = conn;
        cmd.CommandText = "spCustomerCreditLimitExceeds";
        cmd.CommandType = adCmdStoredProc;
        cmd.Parameters().Append(
            cmd.CreateParameter("RETURN_VALUE", adInteger, adParamReturnValue, 0));
        cmd.Parameters().Append(cmd.CreateParameter("@company", adInteger, adParamInput, 0, 1));
        cmd.Parameters().Append(
            cmd.CreateParameter("@customer", adInteger, adParamInput, 0, customer));
        cmd.Parameters().Append(cmd.CreateParameter("@shop", adInteger, adParamInput, 0, 1));
        cmd.Parameters().Append(cmd.CreateParameter("@date", adDate, adParamInput, 0, processDate));
        cmd.Parameters().Append(cmd.CreateParameter("@amount", adDecimal, adParamInput, 0, amount));
        cmd.Execute();
        return static_cast<int>(cmd.Parameters(0).Value.toInt());
    }

    // Posts a document's returned goods to shop 1; the tests show that "f" posts a finished
    // document and "x" moves nothing.
    void postReturn(int document, const std::string& flag) {
        Command cmd;
        cmd.ActiveConnection = conn;
        cmd.CommandText = "spUpdateShopStockSplInvRet";
        cmd.CommandType = adCmdStoredProc;
        cmd.Parameters().Append(cmd.CreateParameter("@id", adInteger, adParamInput, 0, document));
        cmd.Parameters().Append(cmd.CreateParameter("@shop", adInteger, adParamInput, 0, 1));
        cmd.Parameters().Append(cmd.CreateParameter("@flag", adVarChar, adParamInput, 1, flag));
        cmd.Execute();
    }

    std::string shopStock(int item) {
        auto rs = conn->Execute(
            "select ssQuantity from mosShopStock where ShopId = 1 and "
            "shipmentid = 1 and ssItemId = " +
            std::to_string(item));
        // "none" when no stock row exists, so a missing row cannot be taken for a quantity.
        return rs->Eof() ? "none" : rs->Fields(0).Value().toString();
    }

    std::filesystem::path path_;
    std::shared_ptr<Connection> conn;
};

TEST_F(ShopProcedures, SellingPriceFetch) {
    struct Case {
        const char* what;
        const char* call;
        std::vector<std::string> rows;  // sp|wp|dp|wpqty|dpqty|forsales
    };
    const std::vector<Case> cases = {
        {"credit price with both tiers",
         "spSellingPriceFetch 1, 1, 2, 1, 5, 0, 1",
         {"125|118.75|112.5|10|50|1"}},
        {"cash price of the same packing",
         "spSellingPriceFetch 1, 1, 2, 1, 5, 1, 1",
         {"122.5|118.75|112.5|10|50|1"}},
        {"no tiers", "spSellingPriceFetch 1, 1, 2, 14, 1, 0, 1", {"65|0|0|0|0|1"}},
        {"for sale at price 0", "spSellingPriceFetch 1, 1, 1, 30, 1, 0, 1", {"0|0|0|0|0|1"}},
        {"packing without a price", "spSellingPriceFetch 1, 1, 1, 29, 3, 0, 1", {}},
        {"unknown item", "EXEC spSellingPriceFetch 1, 1, 1, 999, 1, 0, 1", {}},
        {"own dollar price", "spSellingPriceFetch 1, 1, 3, 17, 1, 0, 2", {"55|52.25|0|5|0|1"}},
        {"converted to dollars",
         "spSellingPriceFetch 1, 1, 3, 15, 1, 0, 2",
         {"2.268|2.1546|2.0412|10|50|1"}},
        {"currency without a rate", "spSellingPriceFetch 1, 1, 3, 15, 1, 0, 9", {}},
    };
    // An empty expected row list means the call returns no row at all.
    for (const auto& c : cases) EXPECT_EQ(rows(c.call), c.rows) << c.what;
}

TEST_F(ShopProcedures, QuoteDiscount) {
    struct Case {
        const char* call;
        std::vector<std::string> rows;  // wpqty|dpqty
    };
    const std::vector<Case> cases = {
        {"spQuoteDiscount 'Basmati Rice'", {"10|50"}},
        {"spQuoteDiscount 'basmati rice'", {"10|50"}},
        {"spQuoteDiscount 'Baker?s Biscuits'", {"10|50"}},  // the apostrophe sent as '?'
        {"spQuoteDiscount 'Baker''s Biscuits'", {"10|50"}},
        {"spQuoteDiscount 'Instant Coffee'", {"0|0"}},
        {"spQuoteDiscount 'No such item'", {}},
        {"spQuoteDiscount 'Baker?s%'", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(rows(c.call), c.rows) << c.call;
}

TEST_F(ShopProcedures, CreditLimitCountsOpenCreditDocumentsOnly) {
    const siq::Date today = siq::today();
    struct Case {
        const char* what;
        int customer;
        double daysBack;
        double amount;
        int exceeded;
    };
    // Customer 2: limit 5000, open credit SQ1 950 + SQ4 495 (SQ7 is a return).
    // Customer 3: limit 20000, only a cash document. Customer 6: limit 0 and SQ5 open.
    const std::vector<Case> cases = {
        {"just under", 2, 0, 3555.0, 0},
        {"just over", 2, 0, 3555.01, 1},
        {"before the open documents", 2, 25, 4999.0, 0},
        {"no limit", 1, 0, 1e9, 0},
        {"cash documents do not count", 3, 0, 20000.0, 0},
        {"over the limit alone", 3, 0, 20000.5, 1},
        {"no credit at all", 6, 0, 1.0, 1},
        {"unknown customer", 999, 0, 1e9, 0},
    };
    for (const auto& c : cases) {
        // The process date is today's day count less daysBack.
        EXPECT_EQ(creditCheck(c.customer, siq::Date{today.days - c.daysBack}, c.amount), c.exceeded)
            << c.what;
    }
    // Cancelling an open document frees its amount.
    conn->Execute(
        "update losSIQuotationHeader set ihCancelled = 1 where ihShopId = 1 and "
        "ihInvoiceId = 4");
    // With SQ4 cancelled only 950 stays open: 5000 - 950 = 4050, exactly the room left, so the
    // limit is not exceeded.
    EXPECT_EQ(creditCheck(2, today, 4050.0), 0);
}

TEST_F(ShopProcedures, ReturnedGoodsReachShopStockOnce) {
    conn->Execute(
        "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, ihInvoiceDate, "
        "ihCustomerId, ihTransFinished) values (1, 20, 'SQ20', getdate(), 2, 1)");
    conn->Execute(
        "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId, idPackingTypeId, "
        "idPUnitId, idPQuantity, idQuantity, reqqty, idFreeQuantity, shipmentid, idratetype) "
        "values (1, 20, 4, 7, 3, 1, 1, 6, 1, 1, 1), (1, 20, 27, 1, 1, 2, 1, 2, 0, 1, 1), "
        "(1, 20, 1, 4, 2, 3, 3, 0, 0, 1, 0)");

    postReturn(20, "x");  // not a finished document: nothing moves
    EXPECT_EQ(shopStock(4), "20");

    // The posting runs inside the caller's transaction, so rolling it back restores the stock.
    conn->BeginTrans();  // a save that fails later takes the posting back
    postReturn(20, "f");
    EXPECT_EQ(shopStock(4), "27");
    conn->RollbackTrans();
    EXPECT_EQ(shopStock(4), "20");

    postReturn(20, "f");
    // Posting the same document a second time changes nothing.
    postReturn(20, "f");
    EXPECT_EQ(shopStock(4), "27");  // 6 returned + 1 free, once
    EXPECT_EQ(shopStock(27), "2");  // a new stock row
    EXPECT_EQ(shopStock(1), "20");  // sold lines stay out

    postReturn(7, "f");  // the demo return SQ7 was posted already
    EXPECT_EQ(shopStock(15), "20");
}

}  // namespace
