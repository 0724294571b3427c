/*
 * Builds the stored-procedure call that returns an item packing's price row and reads that row
 * into a SellingPrice. The call is built from the editor's customer and document currency and run
 * on the caller's connection. It also reads numeric switches from the shop settings file in the
 * application folder.
 */
#include "items/selling_price.h"

#include "common/caller_context.h"
#include "common/number_reader.h"
#include "common/settings_file.h"
#include "editor/line_entry_host.h"
#include "items/popup_item_internal.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"

namespace siq::items {

using namespace detail;

std::string sellingPriceCall(long itemId, long packingTypeId) {
    auto& ed = theEditor();
    const int64_t customer = ed.customerId();
    // The cash flag is 1 when the editor's bank/cash list is in use and 0 otherwise; the currency
    // comes from documentCurrency either way.
    const std::string cashAndCurrency = ed.bankCashInUse() ? "1, " + number(documentCurrency())
                                                           : "0, " + number(documentCurrency());
    return "spSellingPriceFetch " + companyId() + ", " + shopId() + ", " + number(customer) + ", " +
           number(itemId) + ", " + number(packingTypeId) + ", " + cashAndCurrency;
}

std::optional<SellingPrice> fetchSellingPrice(long itemId, long packingTypeId) {
    ado::Recordset rs;
    rs.Open(sellingPriceCall(itemId, packingTypeId), callerContext().adocon, ado::adOpenKeyset,
            ado::adLockOptimistic);
    // With no row, the recordset is closed and none is returned.
    if (rs.Eof()) {
        rs.Close();
        return std::nullopt;
    }
    SellingPrice p;
    p.sp = numberOf(rs["sp"]);
    p.wp = numberOf(rs["wp"]);
    p.dp = numberOf(rs["dp"]);
    p.wpqty = numberOf(rs["wpqty"]);
    p.dpqty = numberOf(rs["dpqty"]);
    // Any nonzero forsales value counts as true.
    p.forsales = numberOf(rs["forsales"]) != 0;
    rs.Close();
    return p;
}

std::string shopSettingsPath() {
    return appFolder() + "/ShopSetting.txt";
}

double settingSwitch(const char* key) {
    return numericSwitch(fnReadSetting(key, shopSettingsPath()));
}

}  // namespace siq::items
