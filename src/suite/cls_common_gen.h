#pragma once
// The component (ProgID, late-bound members); screens call it through its proxy common_gen.h.
// CommonModule.clsCommonGen: general screen services.
//
// selectcomboitembyvalue and SelectComboItemByName select the matching entry (Click as setting
// ListIndex raises it); with no match the combo is left with no selection (ListIndex -1), so a
// stale choice is never kept for a value the list does not have. Both return whether an entry
// matched.
// clearControls empties text boxes, clears combo selections (and an editable combo's text) and
// unchecks check boxes; labels, option buttons, lists and grids are left as they are.
// fnInsertListview (list, position, values...): position 0 appends, n inserts at line n; the
// first value is the line's text, the next ones its sub-items. fnDeleteListview (list, line)
// removes line n (1-based), or the selected line when n is 0 or missing.
#include "platform/automation/dispatch.h"

namespace siq::forms {
class Form;
class ListControl;
class ListView;
class TextBox;
}  // namespace siq::forms

namespace siq::suite {

class ClsCommonGen : public DispatchObject {
  public:
    static constexpr const char* kProgId = "CommonModule.clsCommonGen";

    ClsCommonGen();

    static bool selectByValue(forms::ListControl& combo, const Variant& value);
    static bool selectByName(forms::ListControl& combo, std::string_view text);
    // The key code after the filter (0 when refused).
    static int validateNumericKey(const forms::TextBox& box, int keyAscii, int length,
                                  int decimals);
    static void clearControls(forms::Form& form);
    static int insertLine(forms::ListView& list, int position, std::span<Variant> values);
    static void deleteLine(forms::ListView& list, int line);
};

}  // namespace siq::suite
