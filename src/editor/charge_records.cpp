/*
 * Replaces the stored other charges of one invoice with the lines of lvwOthers. An existing
 * document first loses its rows in losSpecialOC. A recordset opened on no rows then gets one new
 * row per list line, and a single UpdateBatch writes them all.
 */
#include "editor/charge_records.h"

#include <memory>
#include <string>

#include "common/caller_context.h"
#include "common/number_reader.h"
#include "common/rows/charge_line.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/list_view.h"

namespace siq::editor {

void writeOtherCharges(const CallerContext& ctx, int64_t invoiceId, bool existingDocument,
                       const forms::ListView& lvwOthers) {
    const std::string shop = std::to_string(ctx.intShopID);
    // A new document has no stored charges, so the delete is skipped.
    if (existingDocument) {
        ctx.adocon->Execute("delete from losSpecialOC where ioInvoiceId= " +
                            std::to_string(invoiceId) + " and ioShopId=" + shop);
    }
    auto rs = std::make_shared<ado::Recordset>();
    // Opened empty: only new rows are added, and every stored charge of the shop read here
    // made each save slower as the shop grew.
    rs->Open("select * from losSpecialOC where ioShopId=" + shop + " and 1 = 2", ctx.adocon,
             ado::adOpenKeyset, ado::adLockBatchOptimistic);
    // List items are numbered from 1 to Count; an empty list leaves the document with no charges.
    for (int i = 1; i <= lvwOthers.ListItems.Count(); ++i) {
        const ChargeLine line(lvwOthers.ListItems.Item(i));
        rs->AddNew();
        // Shop and company come from the caller's context, the account, text and amount from the
        // line.
        rs->Fields("ioShopId").setValue(ctx.intShopID);
        rs->Fields("ioInvoiceId").setValue(Variant(static_cast<long long>(invoiceId)));
        rs->Fields("ioAccID").setValue(Variant(static_cast<long long>(line.accountId())));
        // The description is stored without its surrounding blanks.
        rs->Fields("iodescription").setValue(std::string(trimBlanks(line.description())));
        rs->Fields("ioamount").setValue(line.amount());
        rs->Fields("iocompanyid").setValue(ctx.intcompanyid);
    }
    rs->UpdateBatch();
    rs->Close();
}

}  // namespace siq::editor
