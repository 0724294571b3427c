// frmINV: the editor's own total handlers (besides RefreshEditorTotals) and the amount tips.
#include <cmath>

#include "common/amount_in_words.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"

namespace siq::editor {

using namespace detail;

void frmINV::RestoreUndiscountedTotals() {
    double grand = 0;
    for (int i = 1; i <= lvwBillItems.ListItems.Count(); ++i) {
        const auto& line = lvwBillItems.ListItems.Item(i);
        // The actual rate is per packing: the line counts at rate x packing quantity.
        grand += val(line.column(billcol::kActualRate)) * val(line.column(billcol::kPackingQty));
    }
    txtGrandTotal.setText(formatNumber(grand, "0.00"));
    txtInvoiceAmount.setText(formatNumber(grand + val(txtOtherTotal.Text()), "0.00##"));
    txtWords.setText(fnAmountInWords(txtInvoiceAmount.Text()));
}

void frmINV::txtOtherTotal_Change() {
    trap("txtOtherTotal_Change", [&] {
        const double grand = val(txtGrandTotal.Text());
        const bool truncated = shopTruncates();
        lblTotal.setCaption(formatNumber(truncated ? std::trunc(grand) : grand, "0.00##"));
        txtWords.setText(fnAmountInWords(lblTotal.Caption()));
    });
}

void frmINV::ShowAmountTip(forms::TextBox& box) {
    trap("ShowAmountTip",
         [&] { box.setToolTipText(formatNumber(val(box.Text()), "###,###,##0.00######")); });
}

}  // namespace siq::editor
