/*
 * Forwards each typed call to a late-bound clsCommonGen object, passing controls and forms by
 * their underlying automation objects. textValidateNum and the list-view line helpers build an
 * argument vector so the component can read a variable number of arguments or change one in place.
 */
#include "suite/common_gen.h"

#include "platform/forms/form.h"
#include "platform/forms/list_control.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"

namespace siq::suite {

CommonGen::CommonGen() : object_(CreateObject("CommonModule.clsCommonGen")) {}
CommonGen::CommonGen(std::shared_ptr<Dispatch> object) : object_(std::move(object)) {}

bool CommonGen::selectComboItemByValue(forms::ListControl& combo, const Variant& value) {
    return object_->callv("selectcomboitembyvalue", combo.object(), value).toBool();
}

bool CommonGen::selectComboItemByName(forms::ListControl& combo, std::string_view text) {
    return object_->callv("SelectComboItemByName", combo.object(), text).toBool();
}

void CommonGen::textValidateNum(forms::TextBox& box, int& keyAscii, int length, int decimals) {
    // keyAscii travels in args[1] so the component can rewrite it, and it is read back after the
    // call.
    std::vector<Variant> args{Variant(box.object()), Variant(keyAscii), Variant(length),
                              Variant(decimals)};
    object_->call("textvalidatenum", args);
    // Copies the key back as the component left it, for example 0 when the key was refused.
    keyAscii = static_cast<int>(args[1].toInt());
}

void CommonGen::clearControls(forms::Form& form) {
    object_->callv("clearControls", form.object());
}

void CommonGen::insertListViewLine(forms::ListView& list, int position,
                                   std::vector<Variant> values) {
    // The list and the position lead, then each value is moved in, so values[0] becomes the third
    // argument.
    std::vector<Variant> args{Variant(list.object()), Variant(position)};
    for (auto& v : values) args.push_back(std::move(v));
    object_->call("fnInsertListview", args);
}

void CommonGen::deleteListViewLine(forms::ListView& list, int line) {
    object_->callv("fnDeleteListview", list.object(), line);
}

}  // namespace siq::suite
