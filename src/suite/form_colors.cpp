/*
 * Forwards form colouring and tab-control colouring to a late-bound clsFormcolor object, passing
 * each control's underlying automation object.
 */
#include "suite/form_colors.h"

#include "platform/forms/form.h"
#include "platform/forms/tab_control.h"

namespace siq::suite {

FormColors::FormColors() : object_(CreateObject("Formcolor.clsFormcolor")) {}
FormColors::FormColors(std::shared_ptr<Dispatch> object) : object_(std::move(object)) {}

void FormColors::applyFormColor(forms::Form& form) {
    object_->callv("Applyformcolor", form.object());
}

void FormColors::applyTabColor(forms::TabControl& tabs) {
    object_->callv("Applytabcolor", tabs.object());
}

}  // namespace siq::suite
