/*
 * Implements clsFormcolor: the first colorsFor call loads every sysFormColor row into byForm_,
 * keyed by lower-cased form name, and later calls read only that cache. applyFormColor and
 * applyTabColor look up the form's own row, fall back to the '*' row, and set only the colours
 * that row defines.
 */
#include "suite/cls_formcolor.h"

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/check_box.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/tab_control.h"
#include "suite/component_args.h"
#include "suite/suite_context.h"

namespace siq::suite {

namespace {

std::optional<int> colorOf(const Variant& v) {
    // A NULL or empty colour column leaves that colour unset, so controls keep their current one.
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    return static_cast<int>(v.toInt());
}

bool takesFormColor(const forms::Control* c) {
    return dynamic_cast<const forms::Frame*>(c) || dynamic_cast<const forms::Label*>(c) ||
           dynamic_cast<const forms::OptionButton*>(c) || dynamic_cast<const forms::CheckBox*>(c);
}

}  // namespace

ClsFormcolor::ClsFormcolor() : DispatchObject(kProgId) {
    addProperty(
        "adocon", [this] { return adocon_ ? Variant(adocon_) : Variant(); },
        [this](const Variant& v) { adocon_ = connectionOf(v); });
    addMethod("Applyformcolor", [this](std::span<Variant> a) {
        applyFormColor(objectAs<forms::Form>(argAt(a, 0), typeName()));
        return Variant();
    });
    addMethod("Applytabcolor", [this](std::span<Variant> a) {
        applyTabColor(objectAs<forms::TabControl>(argAt(a, 0), typeName()));
        return Variant();
    });
}

bool ClsFormcolor::load() {
    if (loaded_) return true;
    // The own connection is used only while it is open; otherwise the shared one is used.
    auto conn = adocon_ && adocon_->State() == 1 ? adocon_ : sharedConnection();
    // Without a connection loaded_ stays false, so a later call tries the load again.
    if (!conn) return false;
    auto rs = conn->Execute("select fcFormName, fcBackColor, fcForeColor from sysFormColor");
    for (; rs && rs->State() == 1 && !rs->Eof(); rs->MoveNext())
        byForm_[lowerAscii((*rs)[0].toString())] = Colors{colorOf((*rs)[1]), colorOf((*rs)[2])};
    // This is set even when the query returns no rows, so an empty table is not read again.
    loaded_ = true;
    return true;
}

const ClsFormcolor::Colors* ClsFormcolor::colorsFor(const std::string& formName) {
    if (!load()) return nullptr;
    auto it = byForm_.find(lowerAscii(formName));
    // With rows 'frmsales' and '*', form 'FrmSales' gets its own row and 'frmStock' gets the '*'
    // row.
    if (it == byForm_.end()) it = byForm_.find("*");
    return it == byForm_.end() ? nullptr : &it->second;
}

void ClsFormcolor::applyFormColor(forms::Form& form) {
    const Colors* colors = colorsFor(form.Name());
    if (!colors) return;
    if (colors->back) form.setBackColor(*colors->back);
    // Only frames, labels, option buttons and check boxes are coloured; text boxes and all other
    // controls are skipped.
    for (forms::Control* c : form.controls()) {
        if (!takesFormColor(c)) continue;
        if (colors->back) c->setBackColor(*colors->back);
        if (colors->fore) c->setForeColor(*colors->fore);
    }
}

void ClsFormcolor::applyTabColor(forms::TabControl& tabs) {
    // Tabs take the colours of the form that holds them.
    const Colors* colors = colorsFor(tabs.form().Name());
    if (!colors) return;
    if (colors->back) tabs.setBackColor(*colors->back);
    if (colors->fore) tabs.setForeColor(*colors->fore);
}

}  // namespace siq::suite
