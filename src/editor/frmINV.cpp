#include "editor/frmINV.h"

namespace siq::editor {

frmINV::frmINV() : Form("frmINV") {
    dtpDueDate.setContainer(fraDuedate);
    lvwBillItems.setContainer(SSTab, 0);
    lvwOthers.setContainer(SSTab, 1);
    lvwAll.setVisible(false);
    flxLocations.setVisible(false);
    flxexpiry.setVisible(false);
}

void frmINV::registerForm() {
    forms::FormFactory::add("frmINV", [] { return std::make_unique<frmINV>(); });
}

}  // namespace siq::editor
