#pragma once
// Dates as the return screens show them.
#include <string>

#include "platform/automation/variant.h"

namespace siq::returns {

// "dd/mm/yyyy" (the screens' form) or the database's "yyyy-mm-dd"; false for anything else.
bool parseShownDate(const std::string& text, Date& out);

}  // namespace siq::returns
