#pragma once
// What a return loads from the invoice it takes back: its lines and stock places, and the
// expiry dates its despatch issued.
#include <cstdint>
#include <string>

namespace siq::editor {
class ReturnDocument;
}

namespace siq::returns {

// Fills lvwAll (one row per line's godown, location and shipment) and lvwBillItems (one line
// per invoice line, in the item list's layout, ordered by item) from the shop's invoice with
// the number in txtReturnNo / invoiceNo.
void PopulateReturnDetails(editor::ReturnDocument& ed, const std::string& invoiceNo);

// flxExpiryFromGdn: one row per expiry date the despatch issued from the godown.
void LoadDespatchExpiries(editor::ReturnDocument& ed, int64_t despatchId, int64_t godownId);

}  // namespace siq::returns
