// Item entry: quantity, rate, amount and discount boxes, and free goods.
#include "common/entry_aids.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "editor/line_entry_host.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace siq::items {

using namespace detail;

namespace {
constexpr int kEnter = 13;
constexpr int kMinus = '-';
}  // namespace

void frmPopupItem::txtNumber_KeyPress(forms::TextBox& box, int& keyAscii) {
    trap(box.Name() + "_KeyPress", [&] {
        if (keyAscii == kEnter) {
            EnterToTab(keyAscii);
            return;
        }
        // Minus is dropped, so none of these boxes accepts a negative sign. Enter moves focus on
        // as Tab would.
        if (keyAscii == kMinus) {
            keyAscii = 0;
            return;
        }
        // 12 and a decimal count are passed to textValidateNum: txtPQty gets 3 decimals and every
        // other box gets 4.
        objGen_->textValidateNum(box, keyAscii, 12, &box == &txtPQty ? 3 : 4);
    });
}

void frmPopupItem::txtPQty_LostFocus() {
    trap("txtPQty_LostFocus", [&] {
        forms::setScreenPointer(forms::vbHourglass);
        ProcQtyConversion();
        // Free goods are judged on the base quantity in txtQuantity, which ProcQtyConversion has
        // just recomputed.
        ShowFreeQuantity(itemId_, val(txtQuantity.Text()));
        forms::setScreenPointer(forms::vbDefault);
    });
    // The pointer is reset again outside trap, so a failure inside still clears the hourglass.
    forms::setScreenPointer(forms::vbDefault);
}

void frmPopupItem::txtRate_LostFocus() {
    trap("txtRate_LostFocus", [&] {
        if (trimBlanks(txtRate.Text()).empty()) return;
        // The rate is checked first, which may reset it to the actual rate. Only then are the
        // percent and amount derived from it.
        if (editor::editorSettings().NeedDiscount == 1) CheckRateDiscount();
        CalcDiscountPercent();
        // Amount is rate times packing quantity: 12.5 × 4 gives 50.00.
        txtAmount.setText(formatNumber(val(txtRate.Text()) * val(txtPQty.Text()), "0.00##"));
    });
}

void frmPopupItem::txtAmount_LostFocus() {
    trap("txtAmount_LostFocus", [&] {
        const double amount = val(txtAmount.Text());
        const double packQty = val(txtPQty.Text());
        // Without a quantity there is no rate to derive.
        if (amount > 0 && packQty != 0) txtRate.setText(formatNumber(amount / packQty, "0.00##"));
    });
}

void frmPopupItem::txtDiscPer_LostFocus() {
    trap("txtDiscPer_LostFocus", [&] {
        if (val(txtDiscPer.Text()) >= 0) ApplyDiscountPercent();
    });
}

void frmPopupItem::CalcDiscountPercent() {
    const double actual = val(txtActualRate.Text());
    if (actual == 0) return;
    // For an actual rate of 200 and a rate of 170 the percent is 15. Rounding is to whole numbers,
    // half to even, so 12.5 shows as 12.
    const double percent = (actual - val(txtRate.Text())) / actual * 100;
    txtDiscPer.setText(numberToText(roundTo(percent, 0, Rounding::HalfToEven)));
}

bool frmPopupItem::IsNonRestricted() {
    return numberOf(objDB_->returnFieldFrom(
               "losnonrestricteditems", "count(*)",
               "nortype='z' and norshopid=" + shopId() + " and noritemid=" + number(itemId_))) > 0;
}

void frmPopupItem::ApplyDiscountPercent() {
    IsNonRestricted();  // read as the screen always did; the limit below decides
    const double limit =
        numberOf(objDB_->returnFieldFrom("aShops", "maxdiscountpercent", "shopID= " + shopId()));
    const double percent = val(txtDiscPer.Text());
    // The rate is the actual rate less the percent: 10 on 250 gives 225.00. Above the shop's
    // maximum, the rate is kept and focus returns to the percent box.
    if (percent <= limit) {
        const double actual = val(txtActualRate.Text());
        txtRate.setText(formatNumber(actual - actual * percent / 100, "0.00"));
    } else {
        inform("Discount entered is not possible");
        focusIfPossible(txtDiscPer);
    }
}

void frmPopupItem::CheckRateDiscount() {
    // Applies only to invoice type Q, in shops that allow rate editing on direct credit invoices,
    // and to restricted items. A rate at or above the actual rate passes.
    if (callerContext().strInvoiceType != "Q") return;
    if (numberOf(objDB_->returnFieldFrom("aShops", "RateEditingonDirectCreditInv",
                                         "ShopId=" + shopId())) != 1)
        return;
    if (IsNonRestricted()) return;
    const double actual = val(txtActualRate.Text());
    const double rate = val(txtRate.Text());
    if (actual == 0 || rate >= actual) return;
    const double implied = (actual - rate) / actual * 100;
    const double limit =
        numberOf(objDB_->returnFieldFrom("aShops", "maxdiscountpercent", "ShopId=" + shopId()));
    if (implied > limit) {
        inform("Discount entered is not possible");
        // A rate implying more discount than the shop allows is replaced by the actual rate.
        txtRate.setText(txtActualRate.Text());
    }
}

namespace {

struct FreeGoods {
    double limit = 0;
    double freeNos = 0;
};

FreeGoods freeGoodsOf(long itemId) {
    auto rs = callerConnection().Execute(
        "SELECT ISNULL(LimitToBeEligibleForFree, 0) LimitToBeEligibleForFree, "
        " ISNULL(FreeNos, 0) FreeNos"
        " FROM aItem"
        " WHERE ItemId = " +
        number(itemId));
    if (rs->Eof()) return {};
    // Missing values come back as 0 through ISNULL. An unknown item gives limit 0 and no free
    // goods.
    return {numberOf((*rs)["LimitToBeEligibleForFree"]), numberOf((*rs)["FreeNos"])};
}

}  // namespace

double frmPopupItem::GetFreeQuantityLimit(long itemId, double quantity) {
    const FreeGoods g = freeGoodsOf(itemId);
    // The quantity is eligible once it reaches the limit: limit 10 and quantity 10 give FreeNos. A
    // limit of 0 makes every quantity eligible.
    return g.limit <= quantity ? g.freeNos : 0;
}

void frmPopupItem::ShowFreeQuantity(long itemId, double quantity) {
    const FreeGoods g = freeGoodsOf(itemId);
    const bool eligible = g.freeNos > 0 && g.limit <= quantity;
    if (eligible) {
        // A free quantity already typed is kept. Only an empty or zero box takes FreeNos.
        if (val(txtFreeQty.Text()) == 0) txtFreeQty.setText(numberToText(g.freeNos));
    } else {
        txtFreeQty.setText("0");
    }
    txtFreeQty.setEnabled(eligible);
    txtFreeQty.setVisible(eligible);
    lblFreeQuantity.setVisible(eligible);
}

void frmPopupItem::ShowTip(forms::TextBox& box, const char* pattern) {
    trap(box.Name() + "_MouseMove", [&] { box.setToolTipText(formatText(box.Text(), pattern)); });
}

}  // namespace siq::items
