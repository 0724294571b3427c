// frmINV: the editor's own total handlers (besides RefreshEditorTotals) and the amount tips.
#include <cmath>

#include "common/amount_in_words.h"
#include "common/editor_totals.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"

namespace siq::editor {

using namespace detail;

void frmINV::refreshTotals() {
    RefreshEditorTotals(*this);
}

void frmINV::RestoreUndiscountedTotals() {
    double grand = 0;
    // The actual rate is per packing: a line counts at rate x packing quantity.
    for (BillLine line : BillLines(lvwBillItems)) grand += line.actualRate() * line.packingQty();
    txtGrandTotal.setText(formatNumber(grand, "0.00"));
    txtInvoiceAmount.setText(formatNumber(grand + val(txtOtherTotal.Text()), "0.00##"));
    txtWords.setText(fnAmountInWords(txtInvoiceAmount.Text()));
}

void frmINV::txtOtherTotal_Change() {
    trap("txtOtherTotal_Change", [&] {
        const Variant truncate =
            firstFieldOf("select truncatecheck from aShops where ShopId=" + shopId());
        const double grand = val(txtGrandTotal.Text());
        const bool truncated =
            !truncate.isNull() && !truncate.isEmpty() && val(truncate.toString()) != 0;
        lblTotal.setCaption(formatNumber(truncated ? std::trunc(grand) : grand, "0.00##"));
        txtWords.setText(fnAmountInWords(lblTotal.Caption()));
    });
}

void frmINV::ShowAmountTip(forms::TextBox& box) {
    trap("ShowAmountTip",
         [&] { box.setToolTipText(formatNumber(val(box.Text()), "###,###,##0.00######")); });
}

}  // namespace siq::editor
