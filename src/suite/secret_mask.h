#pragma once
// Keeps passwords out of the error log: the value after "password=" or "pwd=" (any letter
// case, blanks allowed around "=") up to the next ";" or blank, or a quoted value whole,
// becomes "****".
#include <string>
#include <string_view>

namespace siq::suite {

std::string maskSecrets(std::string_view text);

}  // namespace siq::suite
