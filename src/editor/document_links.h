#pragma once
// Links a saved special invoice makes to other documents of the shop.
#include <cstdint>
#include <string>

namespace siq {
struct CallerContext;
}

namespace siq::editor {

// The proforma the document was made from carries the document's id back.
void linkProformaToDocument(const CallerContext& ctx, int64_t documentId, int64_t proformaId);

// A return before despatch cancels the invoice it returns. False when that invoice is missing.
bool cancelReturnedInvoice(const CallerContext& ctx, int64_t returnedInvoiceId);

// Earlier remarks followed by the return note, cut to the first 245 characters.
std::string returnCancelRemarks(const std::string& previous);

}  // namespace siq::editor
