#pragma once
// The project key Show expects: SIQ_PROJECT_KEY when set and not empty, else the line
// "ProjectKey=VALUE" of siq.conf in the application folder. Empty when none is configured,
// and an empty expected key refuses every caller.
#include <string>
#include <string_view>

namespace siq::entry {

std::string expectedProjectKey();

// The value of "ProjectKey=" in the text of a siq.conf file ("" when absent). Blanks around
// the key and the value are dropped; lines starting with '#' or ';' are comments.
std::string projectKeyFromConf(std::string_view confText);

}  // namespace siq::entry
