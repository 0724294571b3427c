// frmINV: the totals from the lines, the editor's own total handlers and the amount tips.
#include <cmath>

#include "common/amount_in_words.h"
#include "common/auditing.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "common/rows/charge_line.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"

namespace siq::editor {

using namespace detail;

namespace {
const NumberPattern kTotalPattern("0.00");
}  // namespace

void frmINV::refreshTotals() {
    txtTotalTax.setText("0");
    txtGrandTotal.setText("0");
    double billSum = 0, grandSum = 0, taxSum = 0;
    for (BillLine line : BillLines(lvwBillItems)) {
        const double actualRate = line.actualRate();
        const double amount = line.amount();
        // A line sold below its rate without tax counts at its amount, not at the list rate.
        if (actualRate >= line.rateWithoutTax())
            grandSum += actualRate * line.packingQty();
        else
            grandSum += amount;
        billSum += amount;
        taxSum += line.taxAmount();
        txtTotalTax.setText(formatNumber(taxSum, kTotalPattern));
    }
    txtBillTotal.setText(numberToText(billSum));
    // An empty list keeps the grand total at "0".
    if (lvwBillItems.ListItems.Count() > 0)
        txtGrandTotal.setText(formatNumber(grandSum, kTotalPattern));
    txtInvoiceAmount.setText(formatText(txtBillTotal.Text(), "0.00##"));
    txtWords.setText(fnAmountInWords(txtInvoiceAmount.Text()));
}

void frmINV::refreshChargeTotal() {
    txtOtherTotal.setText(formatNumber(chargeTotal(lvwOthers), "#0.00##"));
}

void frmINV::keepValuesForAudit() {
    if (auto audit = installedUserAuditing()) audit->saveInToTag(*this);
}

bool frmINV::valuesChangedForAudit() {
    auto audit = installedUserAuditing();
    return audit && audit->dataChanged(*this);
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
