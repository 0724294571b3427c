// The popup's "Print bill...": the print dialog for the selected document, so that its
// "To Printer" and "To Screen" are reachable from the register.
#include "common/error_log.h"
#include "platform/forms/constants.h"
#include "platform/forms/form_catalog.h"
#include "printing/print_dialog.h"
#include "register/FrmMaster.h"

namespace siq::reg {

void FrmMaster::mnuPrintBill_Click() {
    trapped("FrmMaster", "mnuPrintBill_Click", [&] {
        if (!Cmdprev.Enabled()) return;  // the print right and a selected document
        printing::showPrintDialog();
    });
}

}  // namespace siq::reg
