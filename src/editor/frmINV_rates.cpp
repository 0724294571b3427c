// frmINV: the document's exchange rate and the captions of the totals.
#include "common/currency.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"

namespace siq::editor {

using namespace detail;

namespace {

// A missing or zero selling rate counts as 1.
double rateOrOne(const Variant& v) {
    // For example, null gives 0 and then 1, 0 gives 1, and 3.5 stays 3.5.
    const double rate = v.isNull() || v.isEmpty() ? 0 : val(v.toString());
    return rate == 0 ? 1 : rate;
}

}  // namespace

// heldRate_ is reused only while both the currency and InventoryID match. A freshly computed rate
// is kept only when holdRate_ is set. The captions are rewritten with the symbol on every call.
void frmINV::GetExchangeRate() {
    auto& db = *objDB_;
    const int64_t currency = documentCurrency();
    const bool held =
        heldRate_ && heldRate_->currency == currency && heldRate_->inventoryId == InventoryID;
    ShownRate shown = held ? *heldRate_ : ShownRate{};
    if (!held)
        shown = {currency, InventoryID,
                 db.returnFieldFrom("acurrencymaster", "symbol",
                                    "currencyid=" + ado::sqlNumber(currency))
                     .toString()};
    lblGrandTotal.setCaption("Total(" + shown.symbol + "):");
    lblInvAmount.setCaption("Invoice Amount (" + shown.symbol + "):");
    BillLine::setAmountHeading(lvwBillItems, "Amount(" + shown.symbol + ")");

    if (!held) {
        const double rate = rateOrOne(db.returnFieldFrom(
            "ExchangeRate EH, ExchangeRatEDetail ED ", "ED.sellingrate",
            "EH.CompanyID = ED.CompanyID and  EH.ExchangeID = ED.ExchangeID  and ED.CurrencyID = " +
                ado::sqlNumber(currency)));
        const double inventoryRate = convertExchangeRate(fnGetCurrencyID("A", InventoryID));
        // The document currency's selling rate is divided by the rate of the inventory account's
        // currency. For example, 3.75 / 1 gives 3.75, and the box then shows 1/3.75 as 0.26666667.
        shown.converted = rate / inventoryRate;
        if (holdRate_) heldRate_ = shown;
    }
    txtExchangeRate.setText(formatNumber(1 / shown.converted, "0.00######"));
}

double frmINV::convertExchangeRate(int64_t currencyId) {
    auto& db = *objDB_;
    const auto companyCurrency =
        db.returnFieldFrom("acompanymaster", "currencyid", "companyid=" + companyId()).toString();
    const auto cashGroup =
        db.returnFieldFrom("asettings", "cashgroupid", "companyid=" + companyId()).toString();
    // The company's (and the cash group's) own currency is the base: rate 1.
    if ((!companyCurrency.empty() && val(companyCurrency) == currencyId) ||
        (!cashGroup.empty() && val(cashGroup) == currencyId))
        return 1;
    // This lookup ties the exchange-rate header to this company. A missing or zero rate becomes 1
    // through rateOrOne.
    return rateOrOne(db.returnFieldFrom(" ExchangeRate EH, ExchangeRateDetail ED", "ED.SellingRate",
                                        "EH.CompanyID = " + companyId() +
                                            " and ED.CompanyID = EH.CompanyID and EH.ExchangeID = "
                                            "ED.ExchangeID  and ED.CurrencyID = " +
                                            ado::sqlNumber(currencyId)));
}

}  // namespace siq::editor
