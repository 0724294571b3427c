/*
 * Quotes a statement for an error. One longer than kQuotedStatementBytes is cut at a character
 * boundary and shown with its full byte size.
 */
#include "platform/ado/statement_text.h"

namespace siq::ado {

std::string inStatement(std::string_view sql) {
    if (sql.size() <= kQuotedStatementBytes) return " [in: " + std::string(sql) + "]";
    size_t cut = kQuotedStatementBytes;
    // Steps back over continuation bytes so a multi-byte character is not split.
    while (cut > 0 && (static_cast<unsigned char>(sql[cut]) & 0xC0) == 0x80)
        --cut;  // whole characters
    return " [in: " + std::string(sql.substr(0, cut)) + "... (" + std::to_string(sql.size()) +
           " bytes)]";
}

}  // namespace siq::ado
