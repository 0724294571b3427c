#include "register/FrmMaster.h"

namespace siq::reg {

FrmMaster::FrmMaster() : Form("FrmMaster") {
    CmdClose.Click = [this] { CmdClose_Click(); };
}

void FrmMaster::registerForm() {
    forms::FormFactory::add("FrmMaster", [] { return std::make_unique<FrmMaster>(); });
}

void FrmMaster::CmdClose_Click() {
    forms::unload(*this);
}

}  // namespace siq::reg
