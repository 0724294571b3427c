#pragma once
// ShopSetting.txt: one setting a line, written "key :=value".
#include <memory>
#include <string>
#include <string_view>

namespace siq {

struct SettingLookup {
    bool found = false;
    std::string value;  // "" when not found or stored as "NotFound"
};

// Reads the first line whose key (the text before the character that precedes ":=", any
// letter case) is the wanted key; its value is everything after ":=" to the end of the line.
// Raises File not found (53) for a missing file and Invalid procedure call (5), naming the file
// and the line, when a line before the wanted key has no ":=" or starts with it.
SettingLookup readSettingLine(std::string_view key, const std::string& path);

struct SettingsIndex;

// The file as read once, for a routine that asks for many settings: lookups find what
// readSettingLine would have found then. Reading raises as readSettingLine does.
class SettingsSnapshot {
  public:
    explicit SettingsSnapshot(std::string path);
    SettingLookup find(std::string_view key) const;

  private:
    std::string path_;
    std::shared_ptr<const SettingsIndex> index_;
};

// The value of a setting, as readSettingLine finds it. A missing key shows one critical box
// "'" + key + "' invalid parameter in Settings.ini file" titled with the caller's MsgboxTitle
// and gives "".
std::string fnReadSetting(std::string_view key, const std::string& filePath);
// The value of a lookup made earlier, with the box above when it found nothing.
std::string settingOrWarn(std::string_view key, SettingLookup found);

}  // namespace siq
