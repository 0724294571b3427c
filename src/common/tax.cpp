/*
 * Finds an item's tax category and percentage and stores them in the module context. The item's
 * own category is tried first, then its item category's; when neither is set, the clerk is told
 * and the error flag is raised.
 */
#include "common/tax.h"
#include "common/screen_aids.h"

#include <limits>

#include "common/caller_context.h"
#include "common/lookups.h"
#include "common/module_context.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/ui_host.h"

namespace siq {

namespace {

// The category is kept as int16_t, so an id outside -32768..32767 raises Overflow instead of being
// cut down to fit.
int16_t asCategory(const Variant& value) {
    const int64_t id = value.toInt();
    if (id < std::numeric_limits<int16_t>::min() || id > std::numeric_limits<int16_t>::max())
        throw AutomationError(err::Overflow, "BasInvoice", "Overflow");
    return static_cast<int16_t>(id);
}

}  // namespace

// Returns true on failure and false on success; TaxError is cleared first, so a failure left by an
// earlier item does not stay set.
bool fnGetTaxDetails(int64_t itemId) {
    ModuleContext& m = moduleContext();
    m.TaxError = false;
    const std::string item = ado::sqlNumber(itemId);
    suite::CommonDb db = newCommonDb();
    m.TaxCategoryId =
        asCategory(db.returnFieldFrom("aitem", "isnull(TaxCategoryId,0)", "itemid=" + item));
    // An id of 0, whether stored or made by isnull from NULL, means "not set" and sends the lookup
    // on to the item category.
    if (m.TaxCategoryId == 0) {
        m.TaxCategoryId = asCategory(db.returnFieldFrom(
            "aitem a inner join aItemCategory c on c.ItemCategoryID=a.ItemCategoryID",
            "isnull(c.TaxCategoryId,0)", "a.itemid=" + item));
    }
    // All three outputs are reset, so no percentage from an earlier item is left behind.
    if (m.TaxCategoryId == 0) {
        inform(
            " Tax Category is not set for this item or item category. Please set Tax category "
            "and proceed.");
        m.TaxError = true;
        m.TaxPercentage = 0;
        m.TaxCategoryId = 0;
        return true;
    }
    // The percentage comes from the tax master row whose TaxId is the category found; isnull makes
    // a missing percentage 0.
    m.TaxPercentage = db.returnFieldFrom("aTaxCategoryMaster", "isnull(TaxPercentage,0)",
                                         "TaxId=" + std::to_string(m.TaxCategoryId))
                          .toDouble();
    return false;
}

}  // namespace siq
