#pragma once
// Reading the bill's settings from ShopSetting.txt as the printing routines read them.
#include <string>
#include <string_view>

namespace siq::printing {

// appFolder() + "/ShopSetting.txt"
std::string shopSettingsPath();

// The setting upper-cased and trimmed, then rounded to a whole number. Raises Type mismatch
// (13) when the text is no number (an empty or missing value included).
long wholeSetting(std::string_view key);
// The leading number of the text (other text counts as 0).
double numericSetting(std::string_view key);
// The setting upper-cased and trimmed.
std::string upperSetting(std::string_view key);
// A port setting: trimmed, its letter case kept (paths on Linux are case-sensitive).
std::string portSetting(std::string_view key);
// The setting as the file holds it (a missing key shows fnReadSetting's box and gives "").
std::string rawSetting(std::string_view key);
// A setting the Parts do not name: read quietly, `fallback` when missing or empty.
std::string optionalSetting(std::string_view key, std::string_view fallback);

}  // namespace siq::printing
