#pragma once
// The statements the database component builds from the screens' own fragments.
#include <string>
#include <string_view>

namespace siq::suite {

// Whether the source (a table list, possibly followed by a where clause) already has a
// where of its own, outside parentheses, brackets and quoted text.
bool hasOwnWhere(std::string_view source);

// "select <fields> from <source>", then the condition: after " where ", or after " and " when
// the source has its own where; a condition that is only an "order by" is appended as it is.
// A blank condition adds nothing.
std::string selectText(std::string_view fields, std::string_view source,
                       std::string_view condition);

}  // namespace siq::suite
