#pragma once
// The editor's return path: the invoice looked up by the number typed into txtReturnNo, loaded
// into the editor with its lines ("RB") or its despatched expiry dates ("RA").
#include <string>

namespace siq::editor {
class ReturnDocument;
}

namespace siq::returns {

// Enter in txtReturnNo: clears the editor and loads the shop's finished invoice of that number,
// or tells why it cannot be returned and keeps the focus in the box.
void LookUpReturnNo(editor::ReturnDocument& ed);

// The header query of a returnable invoice: finished, not cancelled, not a proforma, of the
// shop, with at least one sold line despatched (despatched) or not yet despatched.
std::string returnableInvoiceStatement(int64_t shopId, const std::string& invoiceNo,
                                       bool despatched);

}  // namespace siq::returns
