#pragma once
// The register's statements: the list of the shop's quotations and the date it starts from.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/variant.h"

namespace siq::suite {
class CommonDb;
}

namespace siq::reg {

// The earlier of (processDate - the shop's back days) and the shop's last close date; the
// first alone when the shop has no close date.
Date registerFromDate(suite::CommonDb& db, Date processDate, int32_t shopId);

// The list statement of invoice type "Q" (documents without returned lines), "RA" (those with
// returned lines) or "RB" (those that replace a returned invoice); empty for any other type
// (the register then has nothing to list and its fill fails).
std::string registerListStatement(std::string_view invoiceType, Date fromDate, int32_t shopId);

// The list statement cut before "order by", narrowed by the condition, for one document.
std::string registerRowStatement(const std::string& listStatement, std::string_view condition);

}  // namespace siq::reg
