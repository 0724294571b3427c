// A clerk's day at a real X display, keyboard only: siq-gui runs as its own process on the
// display (xcb platform, a window manager), every key goes through the X server, and after
// each step the test checks which window holds the keyboard and what the database holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "support/x_desktop.h"

namespace {

using siq::testing::firstLineOf;
using siq::testing::XDesktop;
namespace fs = std::filesystem;

class ClerkDay : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string missing = siq::testing::xDesktopMissing();
        if (!missing.empty()) GTEST_SKIP() << "no X desktop here: " << missing;
        if (std::system("command -v xprop >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xprop";
        folder_ = fs::temp_directory_path() / ("siq-clerk-day-" + std::to_string(getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override {
        gui_.stop();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // siq-gui on a fresh demo workspace (made on first start), the register of `kind` up.
    void start(const std::string& kind) {
        gui_.stop();
        ASSERT_TRUE(gui_.start(SIQ_GUI, {"--kind", kind, folder_.string()},
                               (folder_.string() + "-" + kind + ".err")));
        ASSERT_TRUE(waitFor("FrmMaster", 60)) << "the register never came up";
    }

    // Waits until the window of `form` holds the keyboard.
    bool waitFor(const std::string& form, double seconds = 15) {
        return XDesktop::waitFor(seconds,
                                 [&] { return gui_.running() && XDesktop::activeForm() == form; });
    }
    // A key, then the window that should hold the keyboard after it.
    void press(const std::string& keys, const std::string& then) {
        gui_.key(keys);
        EXPECT_TRUE(waitFor(then))
            << "after " << keys << " the keyboard is at '" << XDesktop::activeForm() << "' ("
            << XDesktop::activeWindow() << "), not " << then;
    }
    void type(const std::string& text) { gui_.type(text); }
    void tabs(int n) {
        for (int i = 0; i < n; ++i) gui_.key("Tab");
    }
    // A message box (no form) holds the keyboard and shows `title`.
    void expectMessageBox() {
        EXPECT_TRUE(XDesktop::waitFor(
            15,
            [&] { return XDesktop::activeForm().empty() && !XDesktop::activeWindow().empty(); }))
            << "no message box; the keyboard is at " << XDesktop::activeForm();
    }

    std::string sql(const std::string& statement) {
        auto conn = std::make_shared<siq::ado::Connection>();
        conn->Open("sqlite:" + (folder_ / "shop.db").string());
        auto rs = conn->Execute(statement);
        std::string out = rs->Eof() ? "EMPTY" : (*rs)[0].toString();
        rs->Close();
        conn->Close();
        return out;
    }
    // The database reaches `want` within a few seconds (the program saves on its own time).
    void expectSql(const std::string& statement, const std::string& want) {
        std::string got;
        XDesktop::waitFor(10, [&] { return (got = sql(statement)) == want; });
        EXPECT_EQ(got, want) << statement;
    }

    // One item line by its barcode and one from the lookup, each with its godown quantity;
    // the quantity typed over the one the screen proposes.
    void enterTwoItems() {
        press("F3", "frmPopupItem");
        type("8901000000061");
        gui_.key("Return");
        press("alt+q", "frmPopupItem");  // the quantity, its "1" selected
        type("3");
        gui_.key("Return");  // on to the base quantity
        tabs(9);             // to the godowns
        press("Return", "frmGodownQTy");
        gui_.key("Return");  // the quantity proposed, on to OK
        press("Return", "frmPopupItem");
        gui_.key("alt+o");

        press("F3", "FrmFetch");
        type("GR002");
        gui_.key("Return");
        press("alt+o", "frmPopupItem");
        type("2");  // over the lookup's "1": 2, not 21
        gui_.key("Return");
        tabs(9);
        press("Return", "frmGodownQTy");
        gui_.key("Return");
        press("Return", "frmPopupItem");
        gui_.key("alt+o");
        press("Escape", "frmINV");
    }

    void addDeliveryCharge() {
        gui_.key("F11");          // the charges page
        press("Menu", "frmINV");  // its context menu, Add chosen
        press("Return", "frmPopupOthers");
        gui_.key("Down");  // the first account
        gui_.key("Return");
        type("Delivery");
        gui_.key("Return");
        type("12.5");
        gui_.key("Return");
        gui_.key("alt+o");
        press("Escape", "frmINV");
    }

    XDesktop gui_;
    fs::path folder_;
};

TEST_F(ClerkDay, KeyboardOnlyThroughTheScreens) {
    start("Q");
    const std::string last = "(select max(ihInvoiceId) from losSIQuotationHeader where ihShopId=1)";

    // A new quotation for a customer chosen from the list, two items, a charge, OK, no print
    press("alt+n", "frmINV");
    gui_.key("Down");  // the next customer of the list
    enterTwoItems();
    addDeliveryCharge();
    gui_.key("alt+o");
    expectMessageBox();  // "Do you want to print bill ?"
    press("alt+n", "FrmMaster");
    expectSql("select ihInvoiceNo from losSIQuotationHeader where ihInvoiceId=" + last, "SQ9");
    expectSql("select count(*) from losSIQuotationDetail where idShopId=1 and idInvoiceId=" + last,
              "2");
    expectSql(
        "select sum(idPQuantity) from losSIQuotationDetail where idShopId=1 and idInvoiceId=" +
            last,
        "5");
    expectSql("select count(*) from losSpecialOC where ioShopId=1 and ioInvoiceId=" + last, "1");
    EXPECT_NE(sql("select ihCustomerName from losSIQuotationHeader where ihInvoiceId=" + last),
              "Walk-in Customer");

    // Reopened: today's document is held by the shop, says so, and Esc leaves it
    press("alt+e", "frmINV");
    EXPECT_NE(XDesktop::activeWindow().find("read only"), std::string::npos)
        << XDesktop::activeWindow();
    gui_.key("F10");  // nothing to do in a document that cannot change
    EXPECT_TRUE(waitFor("frmINV"));
    press("Escape", "FrmMaster");

    // An older one (SQ2, row 2) changed and saved
    gui_.key("ctrl+d");
    gui_.key("Home");
    gui_.key("Down");
    press("alt+e", "frmINV");
    press("alt+r", "frmINV");
    type("changed by keys");
    gui_.key("alt+o");
    expectMessageBox();
    press("alt+n", "FrmMaster");
    expectSql("select ihRemarks from losSIQuotationHeader where ihShopId=1 and ihInvoiceId=2",
              "changed by keys");

    // And cancelled with a reason: Enter in the reason goes to OK
    gui_.key("ctrl+d");
    gui_.key("Home");
    gui_.key("Down");
    gui_.key("alt+d");
    expectMessageBox();  // "Are You Sure Want To Delete The Entry - SQ2"
    press("alt+y", "frmCancel");
    type("customer changed mind");
    gui_.key("Return");
    press("Return", "FrmMaster");
    expectSql("select ihCancelled from losSIQuotationHeader where ihShopId=1 and ihInvoiceId=2",
              "1");

    // The bill's print dialog from the register's context menu (Menu key), closed by Esc
    gui_.key("ctrl+d");
    gui_.key("Home");  // SQ1, a document that prints
    press("Menu", "FrmMaster");
    gui_.key("Down");  // Refresh, then Print bill...
    press("Return", "frmPrint");
    press("Escape", "FrmMaster");

    // Closing the register ends the program
    gui_.key("alt+c");
    EXPECT_TRUE(gui_.waitForExit(15));
}

TEST_F(ClerkDay, AReturnBeforeDespatch) {
    start("RB");
    press("alt+n", "frmINV");
    tabs(18);  // from the customer to the number of the invoice taken back
    gui_.key("ctrl+a");
    type("SQ4");
    gui_.key("Return");
    gui_.key("alt+o");
    expectMessageBox();
    press("alt+n", "FrmMaster");
    expectSql("select ihCancelled from losSIQuotationHeader where ihShopId=1 and ihInvoiceNo='SQ4'",
              "1");
}

}  // namespace
