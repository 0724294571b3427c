#include <filesystem>

#include "bill_fixture.h"
#include "common/register_link.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form_catalog.h"
#include "printing/direct_output.h"
#include "printing/frmPrint.h"
#include "printing/report_session.h"

namespace siq::testing {
namespace {

using printing::frmPrint;

// The register as the dialog sees it: a grid whose selected row holds the document id.
class RegisterStandIn : public forms::Form, public RegisterRowsLink {
  public:
    RegisterStandIn() : Form("FrmMaster") {}
    forms::FlexGrid flexMaster{*this, "flexMaster"};
    // Reports the grid's current row and the text in its column 0 as the document id; the update
    // and mark hooks do nothing here.
    RegisterSelection selectedRow() const override {
        RegisterSelection selected;
        selected.row = flexMaster.Row();
        selected.documentId = flexMaster.TextMatrix(selected.row, 0);
        return selected;
    }
    void UpdateRegisterRow(std::string_view, std::string_view) override {}
    void MarkRegisterRow(std::string_view) override {}
};

class PrintDialogTest : public BillTest {
  protected:
    // A two-row grid: row 1 holds the id and becomes the current row, so selectedRow returns row 1
    // together with that id.
    void selectInRegister(const std::string& documentId) {
        auto& reg = forms::get<RegisterStandIn>();
        reg.flexMaster.setRows(2);
        reg.flexMaster.setCols(2);
        reg.flexMaster.setTextMatrix(1, 0, documentId);
        reg.flexMaster.setRow(1);
    }
    std::string preview() { return readOutput("preview.txt"); }
};

TEST_F(PrintDialogTest, LoadsItsChoiceFromTheSettings) {
    struct Case {
        const char *windowsprint, *printtoscreen;
        bool windowsShown, windows, screen, printer;
    };
    // windowsprint "1" shows and selects the Windows option whatever printtoscreen says. Otherwise
    // that option is hidden and printtoscreen chooses between screen and printer. "x" is not taken
    // as 1, while "1 " with a trailing blank still selects the screen.
    for (const Case& c :
         {Case{"1", "1", true, true, false, false}, Case{"0", "1", false, false, true, false},
          Case{"0", "0", false, false, false, true}, Case{"x", "1 ", false, false, true, false}}) {
        setting("windowsprint", c.windowsprint);
        setting("printtoscreen", c.printtoscreen);
        auto& dialog = forms::get<frmPrint>();
        EXPECT_EQ(dialog.optwindowsprint.Visible(), c.windowsShown) << c.windowsprint;
        EXPECT_EQ(dialog.optwindowsprint.Value(), c.windows) << c.windowsprint;
        EXPECT_EQ(dialog.optScreen.Value(), c.screen) << c.windowsprint << c.printtoscreen;
        EXPECT_EQ(dialog.optPrint.Value(), c.printer) << c.windowsprint << c.printtoscreen;
        // The dialog reads its choice when it loads, so it is unloaded to make the next get load a
        // fresh one from the new settings.
        forms::unload(dialog);
    }
}

TEST_F(PrintDialogTest, ReportPathFollowsPosReportToBePrinted) {
    const std::string with = folder.string() + "/reports/rptSpecialInvReturn.rpt";
    const std::string without = folder.string() + "/reports/rptSpecialInvReturnwoutdisc.rpt";
    struct Case {
        const char* value;
        int answer;  // 0: no question
        std::string path;
    };
    // D and N pick the with-discount and without-discount reports directly. A asks the question:
    // Yes gives the with-discount report, No the other. Lowercase d, "D " with a trailing blank,
    // and X all give an empty path and ask nothing.
    for (const Case& c :
         {Case{"D", 0, with}, Case{"N", 0, without}, Case{"A", forms::vbYes, with},
          Case{"A", forms::vbNo, without}, Case{"d", 0, ""}, Case{"D ", 0, ""}, Case{"X", 0, ""}}) {
        setting("PosReportToBePrinted", c.value);
        host.clearBoxes();
        // With answer 0 nothing is queued, and no box may appear.
        if (c.answer) host.queueAnswer("print discount seperately", c.answer);
        EXPECT_EQ(printing::fnGetReportPath(), c.path) << c.value;
        ASSERT_EQ(host.boxes().size(), c.answer ? 1u : 0u) << c.value;
        if (!c.answer) continue;
        EXPECT_EQ(host.boxes().back().text, "Do you want to print discount seperately?");
        EXPECT_EQ(host.boxes().back().buttons, forms::vbYesNoCancel);
        EXPECT_EQ(host.boxes().back().icon, forms::vbQuestion);
    }
    setting("PosReportToBePrinted", "A");
    // A Cancel answer raises an AutomationError carrying kUserCancelledPrinting instead of
    // returning a path.
    host.queueAnswer("print discount seperately", forms::vbCancel);
    try {
        printing::fnGetReportPath();
        ADD_FAILURE() << "Cancel must raise";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), printing::kUserCancelledPrinting);
        EXPECT_EQ(e.description(), "User cancelled printing");
    }
}

TEST_F(PrintDialogTest, WindowsPrintPreviewsTheSelectedDocumentAndStaysOpen) {
    addLine(2, 100, 50, 2, "Garden chair");
    setAmount(90);
    selectInRegister("900");
    setting("windowsprint", "1");
    setting("PosReportToBePrinted", "D");
    auto& dialog = forms::get<frmPrint>();
    // With Windows print the click previews the selected document 900 through the discount report,
    // and the dialog stays loaded.
    dialog.cmdOk.raiseClick();
    EXPECT_TRUE(dialog.loaded());
    ASSERT_EQ(host.previews().size(), 1u);
    EXPECT_EQ(host.previews()[0].title, "Special Invoice");
    EXPECT_EQ(host.previews()[0].windowStyle, 0x01CF0000);
    EXPECT_NE(preview().find("Garden chair"), std::string::npos);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(PrintDialogTest, ToScreenPrintsTheBillAndStartsTheViewer) {
    addLine(1, 10, 10, 1);
    setAmount(10);
    selectInRegister("900");
    setting("printtoscreen", "1");
    // siq.conf names the viewer; the started command is the viewer, two blanks, then the path of
    // the direct file.
    writeFile("siq.conf", "TextViewer=mousepad\n");
    forms::get<frmPrint>().cmdOk.raiseClick();
    // The screen route unloads the dialog after writing Direct.txt.
    EXPECT_EQ(forms::findLoaded("frmPrint"), nullptr);
    EXPECT_NE(readOutput("Direct.txt").find("BILL TOTAL"), std::string::npos);
    ASSERT_EQ(host.startedPrograms().size(), 1u);
    EXPECT_EQ(host.startedPrograms()[0], "mousepad  " + printing::directFilePath());
}

TEST_F(PrintDialogTest, ToPrinterPrintsToThePortAndCloses) {
    addLine(1, 10, 10, 1);
    setAmount(10);
    selectInRegister("900");
    // With the fixture's printtoscreen of 0, the click prints to bill.prn, closes the dialog and
    // starts no program.
    forms::get<frmPrint>().cmdOk.raiseClick();
    EXPECT_EQ(forms::findLoaded("frmPrint"), nullptr);
    EXPECT_NE(readOutput("bill.prn").find("BILL TOTAL"), std::string::npos);
    EXPECT_TRUE(host.startedPrograms().empty());
}

TEST_F(PrintDialogTest, EscAndCancelClose) {
    forms::get<frmPrint>().cmdCancel.raiseClick();
    EXPECT_EQ(forms::findLoaded("frmPrint"), nullptr);
    auto& dialog = forms::get<frmPrint>();
    // Key code 27, Esc, closes the dialog just as Cancel does.
    int esc = 27;
    dialog.KeyPress(esc);
    EXPECT_EQ(forms::findLoaded("frmPrint"), nullptr);
}

TEST_F(PrintDialogTest, CancelledQuestionEndsSilentlyAndOtherFailuresAreLogged) {
    addLine(1, 10, 10, 1);
    setting("PosReportToBePrinted", "A");
    host.queueAnswer("print discount seperately", forms::vbCancel);
    // A cancelled discount question gives no report, leaves the error log empty and shows no
    // preview.
    EXPECT_EQ(printing::printSpecialInvoice("frmPrint", Variant(900.0)).report, nullptr);
    EXPECT_EQ(errorLog(), "");
    EXPECT_TRUE(host.previews().empty());

    // "d" yields an empty report path; that failure is logged under WindowsPrint and nothing is
    // previewed.
    setting("PosReportToBePrinted", "d");
    EXPECT_EQ(printing::printSpecialInvoice("frmPrint", Variant(900.0)).report, nullptr);
    EXPECT_NE(errorLog().find("WindowsPrint"), std::string::npos);
    EXPECT_TRUE(host.previews().empty());
}

}  // namespace
}  // namespace siq::testing
