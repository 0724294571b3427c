/*
 * Reads the bill's settings from ShopSetting.txt in the application folder. During a print it
 * reads once, through a snapshot kept in BillState; otherwise it reads line by line on each call.
 * The typed readers all go through rawSetting, which warns on a missing key, while optionalSetting
 * reads quietly with a fallback.
 */
#include "printing/bill_settings.h"

#include "common/number_reader.h"
#include "common/settings_file.h"
#include "platform/automation/app_folder.h"
#include "printing/bill_state.h"

namespace siq::printing {

std::string shopSettingsPath() {
    return appFolder() + "/ShopSetting.txt";
}

namespace {

// During a print the file is read once: every page asks for the same settings.
SettingLookup lookupSetting(std::string_view key) {
    BillState& s = billState();
    // Outside a print the file is read anew on each call, so edits show at once.
    if (!s.inPrint) return readSettingLine(key, shopSettingsPath());
    if (!s.settingsFile) s.settingsFile.emplace(shopSettingsPath());
    return s.settingsFile->find(key);
}

}  // namespace

std::string rawSetting(std::string_view key) {
    return settingOrWarn(key, lookupSetting(key));
}

std::string upperSetting(std::string_view key) {
    return upperAscii(trimBlanks(rawSetting(key)));
}

std::string portSetting(std::string_view key) {
    return std::string(trimBlanks(rawSetting(key)));
}

long wholeSetting(std::string_view key) {
    return static_cast<long>(wholeNumber(upperSetting(key)));
}

double numericSetting(std::string_view key) {
    return val(rawSetting(key));
}

std::string optionalSetting(std::string_view key, std::string_view fallback) {
    const SettingLookup found = lookupSetting(key);
    // A key that is present but blank counts as missing and gives the fallback.
    const std::string_view value = trimBlanks(found.value);
    return found.found && !value.empty() ? std::string(value) : std::string(fallback);
}

}  // namespace siq::printing
