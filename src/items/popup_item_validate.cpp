// Item entry: the checks a line passes before it is accepted.
#include "common/entry_aids.h"
#include "common/number_reader.h"
#include "editor/line_entry_host.h"
#include "items/block_price.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"
#include "items/selling_price.h"

namespace siq::items {

using namespace detail;

// Checks run in this order; the first failure shows its message, usually focuses the box at fault,
// and returns false.
bool frmPopupItem::ValidateItemLine() {
    const std::string& title = callerContext().MsgboxTitle;
    if (!fnCheckBlank(txtBarcode, "Enter Barcode", title)) return false;
    // a pasted quantity or rate passed no key filter: the same limits, no sign
    if (!fnCheckNumber(txtPQty, 12, 3, 1e12, "Enter Valid quantity", title)) return false;
    // The rate's format is checked only when the rate box is enabled and not blank.
    if (txtRate.Enabled() && !trimBlanks(txtRate.Text()).empty() &&
        !fnCheckNumber(txtRate, 12, 4, 1e12, "Enter rate", title))
        return false;
    if (val(txtPQty.Text()) <= 0) {
        inform("Enter Valid quantity");
        focusIfPossible(txtPQty);
        return false;
    }
    const bool nonRestricted = IsNonRestricted();
    const double rate = val(txtRate.Text());
    // A rate of 0 is accepted for a non-restricted user, or when the rate box is disabled.
    if (rate == 0 && !nonRestricted && txtRate.Enabled()) {
        inform("Enter rate");
        focusIfPossible(txtRate);
        return false;
    }
    if (cboUnit.ListIndex() < 0) {
        inform("Select a Unit");
        if (cboUnit.Enabled()) focusIfPossible(cboUnit);
        return false;
    }
    if (cboPack.ListIndex() < 0) {
        inform("Select a packagetype");
        focusIfPossible(cboPack);
        return false;
    }
    const double cost = val(txtcostprice.Text());
    const bool belowCost = rate < cost;
    // A rate below cost is refused outright for a restricted user. A non-restricted user is asked,
    // with No as the default button.
    if (txtRate.Visible() && txtRate.Enabled() && belowCost) {
        if (!nonRestricted) {
            inform("Rate should not be less than the costprice.");
            focusIfPossible(txtRate);
            return false;
        }
        const int answer =
            forms::msgBox("Rate is less than the costprice.\r\nDo you want to continue",
                          forms::vbYesNo | forms::vbInformation | forms::vbDefaultButton2, title);
        if (answer == forms::vbNo) {
            focusIfPossible(txtRate);
            return false;
        }
    }
    // The block price check applies only to a restricted user whose rate is not below cost, and
    // only when doratecheck is 1, the editor needs no discount, and wholesale is allowed.
    if (!nonRestricted && !belowCost && settingSwitch("doratecheck") == 1 &&
        editor::editorSettings().NeedDiscount == 0 && ShopNumber("wholesaleallowed") != 0 &&
        rate < fnGetBlockPrice(*this)) {
        inform("Selling price cannot be less than blocked price");
        focusIfPossible(txtRate);
        return false;
    }
    if (txtFreeQty.Visible() && txtFreeQty.Enabled()) {
        // The free quantity limit is taken from the base quantity, not the pack quantity.
        const double limit = GetFreeQuantityLimit(itemId_, val(txtQuantity.Text()));
        if (val(txtFreeQty.Text()) > limit) {
            inform("Free Qty cannot be greater than " + numberToText(limit));
            focusIfPossible(txtFreeQty);
            return false;
        }
    }
    return true;
}

}  // namespace siq::items
