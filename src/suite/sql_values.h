#pragma once
// Values the components write themselves (error texts, audit data, widths), as SQL literals
// through the project's quoting helper.
#include <string>
#include <vector>

#include "platform/automation/variant.h"

namespace siq::suite {

// null, a number, 1/0, a quoted text, or a date as quoted 'yyyy-mm-dd HH:MM:SS'.
std::string sqlValue(const Variant& value);
// "(v1, v2, ...)"
std::string sqlValueList(const std::vector<Variant>& values);

}  // namespace siq::suite
