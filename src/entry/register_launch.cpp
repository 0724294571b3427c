#include "entry/register_launch.h"

#include "platform/forms/constants.h"
#include "platform/forms/form_catalog.h"

#include "charges/frmPopupOthers.h"
#include "editor/frmINV.h"
#include "items/frmPopupItem.h"
#include "lookup/FrmFetch.h"
#include "printing/frmPrint.h"
#include "register/FrmMaster.h"
#include "returns/return_path.h"

namespace siq::entry {

void registerScreens() {
    reg::FrmMaster::registerForm();
    editor::frmINV::registerForm();
    items::frmPopupItem::registerForm();
    lookup::FrmFetch::registerForm();
    printing::frmPrint::registerForm();
    returns::installReturnPath();
    charges::frmPopupOthers::registerForm();
}

void showRegisterModal() {
    // The return path's routines are per thread, like the caller context Show just set.
    returns::installReturnPath();
    forms::Form& form = forms::byNameToShowModal("FrmMaster");
    const auto keep = form.keepAlive();  // closing unloads it while Show still runs
    form.Show(forms::vbModal);
}

}  // namespace siq::entry
