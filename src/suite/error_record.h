#pragma once
// One error as ErrorTrack receives it.
#include <cstdint>
#include <string>

#include "platform/automation/variant.h"

namespace siq::suite {

struct ErrorRecord {
    Date loggedTime;
    std::string formName;
    std::string userName;
    std::string routine;
    int64_t number = 0;
    std::string source;
    std::string description;
    std::string mode;
};

}  // namespace siq::suite
