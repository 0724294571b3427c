// frmINV: the invoice discount (percent and amount), the second discount and re-pricing.
#include <string>

#include "common/currency.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "editor/editor_totals.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace siq::editor {

using namespace detail;

namespace {

// A null or empty field reads as 0. Any other value is parsed from its text with val.
double fieldOr0(ado::Recordset& rs, const char* name) {
    const Variant v = rs.Fields(name).Value();
    return v.isNull() || v.isEmpty() ? 0 : val(v.toString());
}

// Single quotes become '?' before the description is placed in the statement, so "5' pipe" is sent
// as "5? pipe".
std::string quoteMarksAsQuestion(std::string text) {
    for (char& c : text)
        if (c == '\'') c = '?';
    return text;
}

}  // namespace

// Keys other than Enter go through the numeric filter (12 digits, 2 decimals). On Enter, a zero or
// blank percent restores the undiscounted totals; any other value is applied.
void frmINV::txtDisPercent_KeyPress(int& keyAscii) {
    trap("txtDisPercent_KeyPress", [&] {
        if (keyAscii != forms::vbKeyReturn) {
            objGen_->textValidateNum(txtDisPercent, keyAscii, 12, 2);
            return;
        }
        if (val(txtDisPercent.Text()) == 0)
            RestoreUndiscountedTotals();
        else
            ApplyDiscountPercent();
    });
}

// Leaving the box always applies the percent, even when it is zero.
void frmINV::txtDisPercent_LostFocus() {
    trap("txtDisPercent_LostFocus", [&] { ApplyDiscountPercent(); });
}

// The head-office limit is skipped when every bill line's item is non-restricted for the shop.
// Otherwise a missing limit clears the box without re-pricing. A percent above the limit clears
// the box, re-prices the lines with no discount and selects the box for retyping.
void frmINV::ApplyDiscountPercent() {
    if (checkNonrestricted()) {
        ApplyDiscount();
        return;
    }
    const Variant limit =
        firstFieldOf("select maxdiscountpercent from aShops where ShopId = " + shopId());
    // This is read before any clearing below, so the limit comparison uses what the user typed.
    const double percent = typedDiscountPercent();
    if (limit.isNull() || limit.isEmpty()) {
        inform("Discount is not set by HeadQuarters");
        txtDisPercent.setText("");
        return;
    }
    if (percent > val(limit.toString())) {
        inform("Discount entered is not possible");
        txtDisPercent.setText("");
        ApplyDiscount();
        txtDisPercent.setSelStart(0);
        txtDisPercent.setSelLength(static_cast<int>(txtDisPercent.Text().size()));
        focusIfPossible(txtDisPercent);
        return;
    }
    // Within the limit, nothing is re-priced when the net amount or the percent is zero or
    // negative.
    if (val(txtInvoiceAmount.Text()) <= 0 || percent <= 0) return;
    ApplyDiscount();
}

void frmINV::txtDiscAmt_LostFocus() {
    trap("txtDiscAmt_LostFocus", [&] {
        const double bill = val(txtBillTotal.Text());
        const double amount = val(txtDiscAmt.Text());
        if (bill <= 0 || amount <= 0) return;
        // shown to four places, applied exactly: the lines and the net come out to the cent
        const double exact = amount * 100 / bill;
        txtDisPercent.setText(numberToText(roundTo(exact, 4, Rounding::HalfAwayFromZero)));
        exactDiscount_ = {exact, txtDisPercent.Text()};
        ApplyDiscountPercent();
        // After re-pricing, the box is set back to the typed amount in 0.00 form.
        txtDiscAmt.setText(formatNumber(amount, "0.00"));
    });
}

void frmINV::txtdiscount_Change() {
    // Setting the text below fires Change again, and this flag ends that nested call at once.
    if (formattingDiscount_) return;
    trap("txtdiscount_Change", [&] {
        formattingDiscount_ = true;
        txtdiscount.setText(formatText(txtdiscount.Text(), "0.00##"));
        formattingDiscount_ = false;
        const double value = val(txtdiscount.Text());
        const double grand = val(txtGrandTotal.Text());
        // In percentage mode, a grand total of 200 with 5 gives a discount of 10 and a net of 190.
        // In amount mode, 5 gives a net of 195.
        const double amount = optPercentage.Value() ? grand * value / 100 : value;
        txtdiscountamt.setText(formatNumber(amount, "0.00##"));
        txtInvoiceAmount.setText(formatNumber(grand - amount, "0.00##"));
        cboDiscountAcc.setEnabled(value != 0);
    });
}

void frmINV::optDiscountKind_Click() {
    // Clearing the box fires Change, which recomputes with 0 and disables the discount account.
    trap("optDiscountKind_Click", [&] { txtdiscount.setText(""); });
}

// Returns true when each bill line's item appears in the shop's 'd' non-restricted list. With no
// lines, 0 == 0 also gives true. The break counts a line only once, even when its item is listed
// twice.
bool frmINV::checkNonrestricted() {
    auto rs = callerContext().adocon->Execute(
        "Select * from losNonRestricteditems where norShopId =" + shopId() + " and nortype='d'");
    std::vector<double> items;
    while (!rs->Eof()) {
        items.push_back(fieldOr0(*rs, "norItemId"));
        rs->MoveNext();
    }
    rs->Close();
    int counted = 0;
    const int lines = lvwBillItems.ListItems.Count();
    for (BillLine line : BillLines(lvwBillItems)) {
        const double item = static_cast<double>(line.itemId());
        for (double listed : items)
            if (listed == item) {
                ++counted;
                break;
            }
    }
    return counted == lines;
}

// Re-prices every bill line from its current rate, then recomputes the editor totals once after
// all lines.
void frmINV::ApplyDiscount() {
    trap("ApplyDiscount", [&] {
        if (cboCustomer.ListIndex() < 0) {
            inform("select customer");
            focusIfPossible(cboCustomer);
            return;
        }
        auto& ctx = callerContext();
        auto& conn = *ctx.adocon;
        const int64_t customer = cboCustomer.ItemData(cboCustomer.ListIndex());
        const int64_t currency = fnGetCurrencyID("C", customer);
        const double percent = typedDiscountPercent();
        for (BillLine line : BillLines(lvwBillItems)) {
            const double quantity = line.packingQty();
            double rate = line.rate();
            auto price = conn.Execute(
                "spSellingPriceFetch " + companyId() + "," + shopId() + "," +
                ado::sqlNumber(customer) + "," + ado::sqlNumber(line.itemId()) + "," +
                ado::sqlNumber(line.packingTypeId()) + ", 0, " + ado::sqlNumber(currency));
            auto tiers = conn.Execute("spQuoteDiscount " +
                                      ado::sqlText(quoteMarksAsQuestion(line.description())));
            // A tier price replaces the rate only when both the price row and the tier row exist.
            // The wholesale threshold wins over the other one. For example, with wpqty 50 and
            // dpqty 10, a quantity of 20 takes dp and 60 takes wp. A threshold of 0 disables that
            // tier.
            if (!price->Eof() && !tiers->Eof()) {
                const double wpqty = fieldOr0(*tiers, "wpqty");
                const double dpqty = fieldOr0(*tiers, "dpqty");
                if (wpqty > 0 && quantity >= wpqty)
                    rate = fieldOr0(*price, "wp");
                else if (dpqty > 0 && quantity >= dpqty)
                    rate = fieldOr0(*price, "dp");
            }
            price->Close();
            tiers->Close();
            // For example, a rate of 100 at 5% becomes 95, and the line amount becomes 95 times
            // the packing quantity.
            rate -= rate * percent / 100;
            line.setRate(rate);
            line.setAmount(rate * quantity);
        }
        RefreshEditorTotals(*this);
    });
}

}  // namespace siq::editor
