#pragma once
// frmPrint: the print dialog. Prints the register's selected document through the report
// engine ("Windows Print"), as a text bill to the printer port ("To Printer") or as a text
// bill shown in the viewer ("To Screen").
#include <string>

#include "platform/forms/forms.h"
#include "printing/report_session.h"

namespace siq::printing {

class frmPrint : public forms::Form {
  public:
    frmPrint();

    // Makes the dialog creatable by name ("frmPrint") on every thread.
    static void registerForm();

    forms::Frame fraPrint{*this, "fraPrint"};
    forms::OptionButton optPrint{*this, "optPrint"};
    forms::OptionButton optScreen{*this, "optScreen"};
    forms::OptionButton optwindowsprint{*this, "optwindowsprint"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};
    // The document printed: the register's selected number and customer.
    forms::Label lblDocument{*this, "lblDocument"};

    // Previews the register's selected document through the report engine. Never throws:
    // a Cancel of the discount question ends silently, other failures are logged under
    // "WindowsPrint".
    void WIndowsPrint();
    // The report file chosen by PosReportToBePrinted; raises "User cancelled printing"
    // (kUserCancelledPrinting) on Cancel.
    std::string fnGetReportPath();

  private:
    void Form_Load();
    void cmdOk_Click();
    void cmdCancel_Click();
    void Form_KeyPress(int& keyAscii);

    ReportSession report_;  // kept so the preview outlives the call
};

// Whether "To Screen" is chosen, loading the dialog unseen with its defaults when it is not
// loaded (the text bill's destination).
bool printToScreenChosen();

}  // namespace siq::printing
