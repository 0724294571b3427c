// The rechecks of a return's save: the returned invoice and what other returns took from it.
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "common/caller_context.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "editor/save_rechecks.h"
#include "editor/save_rechecks_internal.h"
#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/list_view.h"

namespace siq::editor {

namespace {

using ado::sqlNumber;

// Quantity comparisons allow this much slack, so a return of 2.0004 against 2 sold passes while
// 2.001 is refused.
constexpr double kQuantityTolerance = 0.0005;  // quantities are kept to three decimals

constexpr const char* kAlreadyReturned = "Invoice already returned.   ";
constexpr const char* kOverReturned = "Return quantity should not be more than invoice quantity";
constexpr const char* kOverReturnedFree =
    "Returned Free Quantity should not be more than Free Quantity";
constexpr const char* kDespatched =
    "Invoice has been despatched, Do Special Invoice Return After Despatch";

std::shared_ptr<ado::Recordset> run(const CallerContext& ctx, const std::string& sql) {
    return ctx.adocon->Execute(sql);
}

std::string invoiceCancelled(const HeaderState& s) {
    return "Invoice " + s.number + " was cancelled at another till. The return was not saved.";
}

// When the header row is gone, s.number is empty, so the invoice id names it instead.
std::string invoiceChanged(const HeaderState& s, int64_t invoiceId) {
    return "Invoice " + (s.found ? s.number : std::to_string(invoiceId)) +
           " was changed at another till and can no longer be returned. The return was not "
           "saved.";
}

// Uncancelled documents other than `documentId` whose returned lines name the invoice.
bool returnedElsewhere(const CallerContext& ctx, int64_t invoiceId, int64_t documentId) {
    // Counts this shop's returned lines (idratetype 1) whose idquantity holds the invoice id, on
    // uncancelled headers, leaving out the lines of the document being saved.
    auto rs = run(ctx,
                  "select count(*) from losSIQuotationDetail d, losSIQuotationHeader h where "
                  "d.idquantity=" +
                      sqlNumber(invoiceId) + " and d.idShopId=" + sqlNumber(ctx.intShopID) +
                      " and d.idratetype=1 and h.ihInvoiceId=d.idInvoiceId and "
                      "h.ihShopId=d.idShopId and h.ihcancelled=0 and d.idInvoiceId<>" +
                      sqlNumber(documentId));
    const bool found = numberOf(rs->Fields(0).Value()) > 0;
    rs->Close();
    return found;
}

struct Quantities {
    double packs = 0, free = 0;
};

// What the invoice sold of the item (rate type 0). Asked per item, so that the rows are found
// through the item's index; prepared once and bound. Returns of the invoice by other documents
// need no sum here: any of them refuses the save before the quantities are weighed.
Quantities soldQuantities(const CallerContext& ctx, int64_t invoiceId, int64_t itemId) {
    static const std::string kSold =
        "select coalesce(sum(idpquantity),0), coalesce(sum(idFreeQuantity),0) from "
        "losSIQuotationDetail where idInvoiceId = ? and idShopId = ? and idratetype = 0 and "
        "iditemid = ?";
    auto st = ctx.adocon->prepareNative(kSold, kSold);
    st->bind(1, Variant(static_cast<long long>(invoiceId)));
    st->bind(2, Variant(ctx.intShopID));
    st->bind(3, Variant(static_cast<long long>(itemId)));
    Quantities q;
    // coalesce makes both sums 0 when the invoice sold none of the item, and a missing row also
    // leaves both at 0, so any return of such an item is refused.
    if (st->step())
        q = {numberOf(st->value(0, st->columnKind(0))), numberOf(st->value(1, st->columnKind(1)))};
    return q;
}

}  // namespace

Refusal returnAfterDespatchRefusal(const CallerContext& ctx, int64_t documentId,
                                   const forms::ListView& lvwBillItems) {
    // Lines of the same item from the same invoice are summed, so two lines of 3 packs each are
    // weighed as 6 against what was sold.
    std::map<std::pair<int64_t, int64_t>, Quantities> returning;  // (invoice, item)
    std::set<int64_t> invoices;
    for (const BillLine line : BillLines(lvwBillItems)) {
        const auto invoice = static_cast<int64_t>(line.returnedInvoiceId());
        // Sold lines, and returned lines without a positive invoice id, take no part in the
        // checks.
        if (!line.isReturned() || invoice <= 0) continue;
        invoices.insert(invoice);
        auto& q = returning[{invoice, line.itemId()}];
        q.packs += line.packingQty();
        q.free += line.freeQty();
    }
    // Each invoice is checked for other returns and for its state before any quantity is read, so
    // an invoice returned elsewhere refuses with kAlreadyReturned even when the quantities would
    // also be over.
    for (const int64_t invoice : invoices) {
        if (returnedElsewhere(ctx, invoice, documentId)) return kAlreadyReturned;
        const HeaderState s = headerState(ctx, invoice);
        if (s.found && s.cancelled) return invoiceCancelled(s);
        // Returnable after despatch means found, finished, not proforma and with at least one
        // despatched sold line; anything else is reported as changed.
        if (!s.found || !s.finished || s.proforma || s.despatchedLines == 0)
            return invoiceChanged(s, invoice);
    }
    for (const auto& [key, mine] : returning) {
        const auto [invoice, item] = key;
        const Quantities sold = soldQuantities(ctx, invoice, item);
        // Packs are weighed before free quantity, so an item over on both shows the packs message.
        if (mine.packs > sold.packs + kQuantityTolerance) return kOverReturned;
        if (mine.free > sold.free + kQuantityTolerance) return kOverReturnedFree;
    }
    return std::nullopt;
}

Refusal returnBeforeDespatchRefusal(const CallerContext& ctx, int64_t invoiceId) {
    // Another uncancelled header of the shop whose ihnoofocdetails holds the invoice id counts as
    // a return of it.
    auto rs = run(ctx, "select count(*) from losSIQuotationHeader where ihShopId=" +
                           sqlNumber(ctx.intShopID) +
                           " and ihnoofocdetails=" + sqlNumber(invoiceId) + " and ihcancelled=0");
    const bool returned = numberOf(rs->Fields(0).Value()) > 0;
    rs->Close();
    if (returned) return kAlreadyReturned;
    const HeaderState s = headerState(ctx, invoiceId);
    if (s.found && s.cancelled) return invoiceCancelled(s);
    // Despatch is checked before the general state, so it gets its own message pointing to the
    // after-despatch return.
    if (s.found && s.despatchedLines > 0) return kDespatched;
    // Besides the other conditions, the invoice must still have a sold line waiting for despatch.
    if (!s.found || !s.finished || s.proforma || s.waitingLines == 0)
        return invoiceChanged(s, invoiceId);
    return std::nullopt;
}

}  // namespace siq::editor
