/*
 * Implements the print dialog. The constructor lays out the three destination options and wires
 * the events, Form_Load picks the default option from the settings, and cmdOk_Click sends the
 * register's selected row either to the report-engine preview or to the text bill. PrintBill
 * itself reads printToScreenChosen from this same dialog instance, so the chosen option decides
 * where the text bill goes. The free functions reach the dialog through forms::get, so callers
 * never touch the class.
 */
#include "printing/frmPrint.h"

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/number_reader.h"
#include "common/register_link.h"
#include "platform/forms/constants.h"
#include "platform/forms/form_catalog.h"
#include "printing/bill_settings.h"
#include "printing/direct_output.h"
#include "printing/print_dialog.h"
#include "printing/text_bill.h"
#include "suite/form_colors.h"

namespace siq::printing {

namespace {

constexpr int kEscape = 27;

// Column 0 of the register grid's selected row.
std::string registerDocumentIdText() {
    return registerSelection().documentId;
}

// "Quotation No SQ5, Harbour Hardware, Quay Side 9": the register's heading, number and
// customer of the selected row; "" when no register row is there to name (the dialog loaded
// unseen for its settings).
std::string registerDocumentText() {
    // A failure reading the selection leaves the label blank instead of reaching Form_Load's trap,
    // so the colours and option defaults are still applied.
    try {
        const RegisterSelection selected = registerSelection();
        if (selected.documentNumber.empty()) return {};
        const std::string& customer = selected.customer;
        return selected.numberHeading + " " + selected.documentNumber +
               (customer.empty() ? "" : ", " + customer);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

frmPrint::frmPrint() : Form("frmPrint") {
    setCaption("Print");
    setKeyPreview(true);
    fraPrint.setCaption("");
    optPrint.setCaption("To Printer");
    optScreen.setCaption("To Screen");
    optwindowsprint.setCaption("Windows Print");
    cmdOk.setCaption("OK");
    cmdCancel.setCaption("Cancel");
    cmdOk.setDefault(true);  // Enter prints
    for (auto* opt : {&optPrint, &optScreen, &optwindowsprint}) opt->setContainer(fraPrint);
    fraPrint.Move(120, 120, 3000, 1400);
    optPrint.Move(240, 300, 2400, 255);
    optScreen.Move(240, 640, 2400, 255);
    optwindowsprint.Move(240, 980, 2400, 255);
    cmdOk.Move(480, 1680, 1095, 375);
    cmdCancel.Move(1800, 1680, 1095, 375);
    setWidth(3360);
    setHeight(2600);

    Load = [this] { Form_Load(); };
    KeyPress = [this](int& keyAscii) { Form_KeyPress(keyAscii); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmPrint::registerForm() {
    forms::FormFactory::add("frmPrint", [] { return std::make_unique<frmPrint>(); });
}

void frmPrint::Form_Load() {
    trapped("frmPrint", "Form_Load", [&] {
        lblDocument.setCaption(registerDocumentText());
        if (registerContext().objFormColor)
            suite::FormColors(registerContext().objFormColor).applyFormColor(*this);
        // When windowsprint is 1, Windows Print is shown and selected and the other options are
        // left untouched. Otherwise Windows Print is hidden and cleared, and printtoscreen 1 picks
        // To Screen while any other value picks To Printer.
        if (val(rawSetting("windowsprint")) == 1) {
            optwindowsprint.setVisible(true);
            optwindowsprint.setValue(true);
            return;
        }
        optwindowsprint.setVisible(false);
        optwindowsprint.setValue(false);
        if (val(rawSetting("printtoscreen")) == 1)
            optScreen.setValue(true);
        else
            optPrint.setValue(true);
    });
}

std::string frmPrint::fnGetReportPath() {
    return printing::fnGetReportPath();
}

void frmPrint::WIndowsPrint() {
    double documentId = 0;
    // If reading the id fails, trapped logs the failure and no preview is attempted. The id goes
    // on as a double and becomes intinvoiceid unchanged.
    if (!trapped("frmPrint", "WindowsPrint", [&] { documentId = val(registerDocumentIdText()); }))
        return;
    // The session replaces the previous print's session. After a Cancel or a logged failure it is
    // empty.
    report_ = printSpecialInvoice("frmPrint", Variant(documentId));
}

void frmPrint::cmdOk_Click() {
    // The hourglass is set before the trap, so every path must restore it. Each branch resets it
    // itself, and the check after the trap covers a throw.
    forms::setScreenPointer(forms::vbHourglass);
    const bool done = trapped("frmPrint", "cmdOK_Click", [&] {
        if (optwindowsprint.Value()) {
            WIndowsPrint();
            forms::setScreenPointer(forms::vbDefault);
            return;
        }
        // The text bill takes the id as a 32-bit whole number, while Windows Print reads it as a
        // double.
        const auto documentId = static_cast<int32_t>(wholeNumber(registerDocumentIdText()));
        // PrintBill logs its own failures and never throws, so the screen display below still runs
        // after a failed print and shows whatever reached the file.
        PrintBill(documentId);
        if (optScreen.Value()) {
            forms::TextFile shown = directFileShown();
            // The title names the document only when the label has text; otherwise
            // directFileShown's title stays.
            if (!lblDocument.Caption().empty()) shown.title = "Bill: " + lblDocument.Caption();
            forms::host().ShowTextFile(shown);
        }
        forms::setScreenPointer(forms::vbDefault);
        // Only the text paths unload the dialog. After Windows Print it stays loaded, which also
        // keeps report_ alive.
        forms::unload(*this);
    });
    if (!done) forms::setScreenPointer(forms::vbDefault);
}

void frmPrint::cmdCancel_Click() {
    forms::unload(*this);
}

void frmPrint::Form_KeyPress(int& keyAscii) {
    if (keyAscii == kEscape) forms::unload(*this);
}

void showPrintDialog() {
    forms::get<frmPrint>().Show(forms::vbModal);
}

// forms::get loads the dialog unseen when needed, so a PrintBill started elsewhere still gets a
// destination from Form_Load's defaults.
bool printToScreenChosen() {
    return forms::get<frmPrint>().optScreen.Value();
}

}  // namespace siq::printing
