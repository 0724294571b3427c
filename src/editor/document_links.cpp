/*
 * Writes the links a saved special invoice makes in losSIQuotationHeader rows of the caller's
 * shop. A proforma row gets the document's id, and a returned invoice is marked cancelled with a
 * note added to its remarks. Every statement here filters on ctx.intShopID.
 */
#include "editor/document_links.h"

#include <memory>

#include "common/caller_context.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace siq::editor {

namespace {

constexpr size_t kRemarksLength = 245;

// The first count characters of UTF-8 text, never splitting a character.
std::string firstCharacters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are skipped, so seen counts characters; for "héllo" and 2
        // the cut falls at the lead byte of the third character, keeping the three bytes of "hé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace

void linkProformaToDocument(const CallerContext& ctx, int64_t documentId, int64_t proformaId) {
    ctx.adocon->Execute(
        "update losSIQuotationHeader set ihproformaID =" + std::to_string(documentId) +
        " where ihInvoiceId=" + std::to_string(proformaId) +
        " and ihShopId=" + std::to_string(ctx.intShopID));
}

std::string returnCancelRemarks(const std::string& previous) {
    // No separator is added: "Damaged" becomes "DamagedSystem Cancelled For Return".
    return firstCharacters(previous + "System Cancelled For Return", kRemarksLength);
}

bool cancelReturnedInvoice(const CallerContext& ctx, int64_t returnedInvoiceId) {
    auto rs = std::make_shared<ado::Recordset>();
    // A keyset cursor with optimistic locking lets the row be edited and written back with Update.
    rs->Open("Select * from losSIQuotationHeader " + std::string(" where ihInvoiceId=") +
                 std::to_string(returnedInvoiceId) +
                 " and ihShopId=" + std::to_string(ctx.intShopID),
             ctx.adocon, ado::adOpenKeyset, ado::adLockOptimistic);
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    const std::string previous = rs->Fields("ihcancelledremarks").Value().toString();
    rs->Fields("ihcancelled").setValue(1);
    rs->Fields("ihcancelledremarks").setValue(returnCancelRemarks(previous));
    rs->Update();
    rs->Close();
    return true;
}

}  // namespace siq::editor
