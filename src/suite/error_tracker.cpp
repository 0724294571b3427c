/*
 * Wraps the ErrorDetails component for its callers: errorTrack passes the eight values in
 * ErrorTrack's positional order and reads back the Boolean result.
 */
#include "suite/error_tracker.h"

namespace siq::suite {

ErrorTracker::ErrorTracker() : object_(CreateObject("ErrorHandler.ErrorDetails")) {}
ErrorTracker::ErrorTracker(std::shared_ptr<Dispatch> object) : object_(std::move(object)) {}

bool ErrorTracker::errorTrack(std::string_view formName, std::string_view userName,
                              std::string_view routine, int64_t number, std::string_view source,
                              std::string_view description, std::string_view mode,
                              bool tellPerson) {
    // The number is widened to long long so the component receives it as a numeric variant.
    return object_
        ->callv("ErrorTrack", formName, userName, routine, static_cast<long long>(number), source,
                description, mode, tellPerson)
        .toBool();
}

}  // namespace siq::suite
