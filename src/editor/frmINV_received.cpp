// frmINV: the amount received and how an accepted amount becomes the document's net amount.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "editor/editor_totals.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"

namespace siq::editor {

using namespace detail;

namespace {

// The amount a line counts with: its loaded amount, or its amount when it has none yet
// (lines entered on this screen carry no loaded amount).
double countedAmount(const BillLine& line) {
    const std::string loaded = line.loadedAmountText();
    return val(
        formatNumber(trimBlanks(loaded).empty() ? line.amount() : line.loadedAmount(), "#0.00##"));
}

int64_t cents(double amount) {
    return std::llround(roundTo(amount * 100, 0, Rounding::HalfAwayFromZero));
}

}  // namespace

void frmINV::txtAmtReceived_KeyPress(int& keyAscii) {
    trap("txtAmtReceived_KeyPress", [&] {
        if (keyAscii != forms::vbKeyReturn) {
            objGen_->textValidateNum(txtAmtReceived, keyAscii, 12, 2);
            return;
        }
        AcceptReceivedAmount();
    });
}

// Read when the check runs: the shop's switch may have changed since the editor loaded.
bool frmINV::shopTruncates() {
    const Variant truncate =
        firstFieldOf("select truncatecheck from aShops where ShopId=" + shopId());
    return !truncate.isNull() && !truncate.isEmpty() && val(truncate.toString()) != 0;
}

void frmINV::AcceptReceivedAmount() {
    const double amount = val(txtAmtReceived.Text());
    if (amount == 0) {
        forms::sendKeys("{Tab}");
        return;
    }
    double signedTotal = 0;
    for (BillLine line : BillLines(lvwBillItems)) {
        if (line.isReturned())
            signedTotal -= std::fabs(countedAmount(line));
        else
            signedTotal += countedAmount(line);
    }
    signedTotal = roundTo(signedTotal, 4, Rounding::HalfAwayFromZero);
    if (std::trunc(std::fabs(signedTotal)) == signedTotal) {
        if (amount != signedTotal) {
            inform("Amount should be equal to " + numberToText(signedTotal));
            return;
        }
    } else if (!shopTruncates()) {
        const double net = val(txtInvoiceAmount.Text());
        if (amount != net) {
            inform("Amount received should be " + txtInvoiceAmount.Text());
            return;
        }
    } else {
        const double lower = std::trunc(val(txtInvoiceAmount.Text()));
        const double upper = lower + 1;
        if (amount < lower || amount > upper) {
            inform("Net amount should be in between" + numberToText(lower) + " and " +
                   numberToText(upper));
            focusIfPossible(txtAmtReceived);
            return;
        }
    }
    spreadReceivedAmount(amount);
    RefreshEditorTotals(*this);
    forms::sendKeys("{Tab}");
}

// The difference between the accepted amount and the lines' signed total is shared out in
// whole cents, in proportion to each line's amount; what rounding leaves over goes to the
// largest line. A returned line counts against the total, so it takes its share with the
// opposite sign. Afterwards the signed amounts add up to the accepted amount exactly.
void frmINV::spreadReceivedAmount(double accepted) {
    const int count = lvwBillItems.ListItems.Count();
    if (count == 0) return;
    std::vector<int64_t> amount(count);
    std::vector<int> sign(count);
    int64_t signedTotal = 0, weight = 0;
    int largest = 0;
    for (int i = 0; i < count; ++i) {
        const BillLine line(lvwBillItems.ListItems.Item(i + 1));
        amount[i] = cents(line.amount());
        sign[i] = line.isReturned() ? -1 : 1;
        signedTotal += sign[i] * std::llabs(amount[i]);
        weight += std::llabs(amount[i]);
        if (std::llabs(amount[i]) > std::llabs(amount[largest])) largest = i;
    }
    const int64_t difference = cents(accepted) - signedTotal;
    std::vector<int64_t> share(count, 0);
    int64_t shared = 0;
    if (weight > 0) {
        for (int i = 0; i < count; ++i) {
            share[i] = std::llround(static_cast<double>(difference) * std::llabs(amount[i]) /
                                    static_cast<double>(weight));
            shared += share[i];
        }
    }
    share[largest] += difference - shared;
    for (int i = 0; i < count; ++i) {
        BillLine line(lvwBillItems.ListItems.Item(i + 1));
        const int64_t newCents = sign[i] * std::llabs(amount[i]) + share[i];
        // A line keeps the sign it was written with; only its size changes.
        const int64_t size = sign[i] * newCents;
        const double newAmount = static_cast<double>(amount[i] < 0 ? -size : size) / 100;
        line.setAmount(newAmount);
        line.setLoadedAmount(newAmount);
        const double packs = line.packingQty();
        if (packs != 0) line.setRate(newAmount / packs);
    }
}

}  // namespace siq::editor
