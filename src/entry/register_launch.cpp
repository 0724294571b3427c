#include "entry/register_launch.h"

#include "editor/frmINV.h"
#include "items/frmPopupItem.h"
#include "lookup/FrmFetch.h"
#include "platform/forms/constants.h"
#include "platform/forms/form_catalog.h"
#include "register/FrmMaster.h"

namespace siq::entry {

void registerScreens() {
    reg::FrmMaster::registerForm();
    editor::frmINV::registerForm();
    items::frmPopupItem::registerForm();
    lookup::FrmFetch::registerForm();
}

void showRegisterModal() {
    forms::Form& form = forms::byName("FrmMaster");
    const auto keep = form.keepAlive();  // closing unloads it while Show still runs
    form.Show(forms::vbModal);
}

}  // namespace siq::entry
