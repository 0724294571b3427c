#pragma once
// The screens' typed handle on CommonModule.clsCommonGen; every call goes through late binding.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace siq::forms {
class Form;
class ListControl;
class ListView;
class TextBox;
}  // namespace siq::forms

namespace siq::suite {

class CommonGen {
  public:
    CommonGen();
    explicit CommonGen(std::shared_ptr<Dispatch> object);

    bool selectComboItemByValue(forms::ListControl& combo, const Variant& value);
    bool selectComboItemByName(forms::ListControl& combo, std::string_view text);
    // Sets keyAscii to 0 when the key would make the box's text an invalid number.
    void textValidateNum(forms::TextBox& box, int& keyAscii, int length, int decimals);
    void clearControls(forms::Form& form);
    // position 0 appends; values[0] is the line's text, the rest its sub-items.
    void insertListViewLine(forms::ListView& list, int position, std::vector<Variant> values);
    void deleteListViewLine(forms::ListView& list, int line);

    const std::shared_ptr<Dispatch>& object() const { return object_; }

  private:
    std::shared_ptr<Dispatch> object_;
};

}  // namespace siq::suite
