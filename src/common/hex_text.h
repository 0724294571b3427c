#pragma once
// Bytes as lowercase hexadecimal text, two digits a byte: for values a database or a log must
// carry unchanged whatever their encoding.
#include <string>
#include <string_view>

namespace siq {

std::string hexText(std::string_view bytes);

}  // namespace siq
