#pragma once
// The user's rights on the register and what the selected row allows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/variant.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class FlexGrid;
}

namespace siq::reg {

// The user's rights text for the interface; nullopt when the user has no rights row.
std::optional<std::string> readFunctionRights(ado::Connection& conn, int32_t userId,
                                              int32_t interfaceId);

// Whether the rights text (upper-cased, trimmed) grants the letter (N, E, D, U, P).
// "ADMIN" grants none.
bool hasRight(std::string_view rights, char letter);

enum class RowState { Empty, Cancelled, Finished, Open };
// What the grid row holds: no document, a cancelled one, a finished one, or an open one.
RowState registerRowState(const forms::FlexGrid& grid, int row);

// Whether a document of this date is too recent to delete: its date, as "yyyy/mm/dd" text, is
// later than (processDate - futureDays) written the same way.
bool tooRecentToDelete(std::string_view documentDate, Date processDate, double futureDays);

}  // namespace siq::reg
