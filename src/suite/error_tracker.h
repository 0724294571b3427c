#pragma once
// The typed handle on ErrorHandler.ErrorDetails; the call goes through late binding.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace siq::suite {

class ErrorTracker {
  public:
    ErrorTracker();
    explicit ErrorTracker(std::shared_ptr<Dispatch> object);

    // Never throws once the component exists; true when both the log file and the table took it.
    bool errorTrack(std::string_view formName, std::string_view userName, std::string_view routine,
                    int64_t number, std::string_view source, std::string_view description,
                    std::string_view mode, bool tellPerson = true);

  private:
    std::shared_ptr<Dispatch> object_;
};

}  // namespace siq::suite
