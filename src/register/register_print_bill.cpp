// The popup's "Print bill...": the print dialog for the selected document, so that its
// "To Printer" and "To Screen" are reachable from the register. "Reprint bill" sends the
// document's stored bill to the printer again (bill_archive.h).
#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/number_reader.h"
#include "platform/forms/constants.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/ui_host.h"
#include "printing/bill_archive.h"
#include "printing/print_dialog.h"
#include "register/FrmMaster.h"

namespace siq::reg {

void FrmMaster::mnuPrintBill_Click() {
    trapped("FrmMaster", "mnuPrintBill_Click", [&] {
        if (!Cmdprev.Enabled()) return;  // the print right and a selected document
        printing::showPrintDialog();
    });
}

void FrmMaster::mnuReprintBill_Click() {
    trapped("FrmMaster", "mnuReprintBill_Click", [&] {
        if (!Cmdprev.Enabled()) return;  // the print right and a selected document
        const auto documentId =
            static_cast<int32_t>(wholeNumber(flexMaster.TextMatrix(flexMaster.Row(), 0)));
        forms::setScreenPointer(forms::vbHourglass);
        const auto printNo = printing::ReprintBill(documentId);
        forms::setScreenPointer(forms::vbDefault);
        if (!printNo)
            forms::msgBox("No printed bill of this document is stored.", forms::vbInformation,
                          callerContext().MsgboxTitle);
    });
    forms::setScreenPointer(forms::vbDefault);
}

}  // namespace siq::reg
