#pragma once
// The statements of the text bill.
#include <cstdint>
#include <string>

namespace siq::printing {

// The bill's lines: one row per item, price, description and unit of the document.
std::string billLineQuery(int32_t documentId, int32_t shopId);

// The shop's footer messages that FooterPrint prints (type 'DINV'), for the page capacity.
long footerMessageCount();

}  // namespace siq::printing
