#pragma once
// Argument reading shared by the shop procedures.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/variant.h"

namespace siq::procedures {

// Raises "Procedure 'name' expects n arguments" when fewer were passed.
void requireArgs(const char* procedure, const std::vector<Variant>& args, std::size_t count);
int64_t intArg(const std::vector<Variant>& args, std::size_t index);
double numberArg(const std::vector<Variant>& args, std::size_t index);
// A date argument (a date, or text the date reader takes) as 'yyyy-mm-dd'.
std::string dayArg(const char* procedure, const std::vector<Variant>& args, std::size_t index);
// Null and Empty read as 0.
double numberOrZero(const Variant& value);

}  // namespace siq::procedures
