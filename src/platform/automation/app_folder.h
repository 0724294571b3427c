#pragma once
// The folder the component runs from: its settings file, reports and logs live there.
#include <string>
#include <string_view>

namespace siq {

// SIQ_APP_DIR when set, else the folder set with setAppFolder, else the folder of the
// loaded component library (or of the program when the component is linked in).
std::string appFolder();
void setAppFolder(std::string folder);  // process-wide; hosts and tests call it at start

// The component's own configuration file, appFolder()/siq.conf: KEY=VALUE lines, keys in any
// letter case, '#' and ';' start comment lines, the last line of a key wins.
std::string confValue(std::string_view confText, std::string_view key);
std::string componentSetting(std::string_view key);  // "" when the file or key is missing

}  // namespace siq
