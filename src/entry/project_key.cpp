/*
 * Resolves the key that Show compares against: a non-empty SIQ_PROJECT_KEY wins, otherwise the
 * component's ProjectKey setting is used. projectKeyFromConf reads that same key from supplied
 * siq.conf text.
 */
#include "entry/project_key.h"

#include <cstdlib>

#include "platform/automation/app_folder.h"

namespace siq::entry {

std::string projectKeyFromConf(std::string_view confText) {
    return confValue(confText, "ProjectKey");
}

std::string expectedProjectKey() {
    if (const char* env = std::getenv("SIQ_PROJECT_KEY"); env && *env) return env;
    return componentSetting("ProjectKey");
}

}  // namespace siq::entry
