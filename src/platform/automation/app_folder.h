#pragma once
// The folder the component runs from: its settings file, reports and logs live there.
#include <string>

namespace siq {

// SIQ_APP_DIR when set, else the folder set with setAppFolder, else the folder of the
// loaded component library (or of the program when the component is linked in).
std::string appFolder();
void setAppFolder(std::string folder);  // process-wide; hosts and tests call it at start

}  // namespace siq
