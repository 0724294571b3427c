/*
 * Sends screen errors to the suite's error tracker through an ErrorHandler.ErrorDetails automation
 * object, given the caller's connection and message-box title. LogError and logException both go
 * through track, which shortens the error number, looks up the user's name, masks secrets in
 * source and description, and swallows any std::exception so that logging never raises one.
 * logException first turns the exception into a number, source and description.
 */
#include "common/error_log.h"
#include "common/screen_aids.h"

#include <new>
#include <string>

#include "common/caller_context.h"
#include "common/lookups.h"
#include "platform/ado/connection.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "suite/error_tracker.h"
#include "suite/secret_mask.h"

namespace siq {

namespace {

constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kInternalError = 51;

// A failing name lookup gives an empty name so the error is still recorded.
std::string userNameOf(int64_t userId) {
    try {
        const std::string users =
            "LOUSERS where userid=" + ado::sqlNumber(userId) + " and shopid = " + shopId();
        return newCommonDb().returnFieldFrom(users, "username").toString();
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace

int32_t lastFiveDigits(int32_t number) {
    const std::string text = std::to_string(number);
    // stol of at most the last five characters: a negative number longer than five characters
    // loses its minus sign with its leading digits.
    return static_cast<int32_t>(std::stol(text.size() > 5 ? text.substr(text.size() - 5) : text));
}

namespace {

void track(std::string_view formName, int64_t userId, std::string_view routine,
           int32_t& errorNumber, std::string_view source, std::string_view description,
           std::string_view mode, bool tellPerson) {
    // errorNumber is a reference, so the caller sees the shortened number too.
    errorNumber = lastFiveDigits(errorNumber);
    try {
        auto details = CreateObject("ErrorHandler.ErrorDetails");
        // The connection is handed over by reference only when the caller context has one.
        if (auto& conn = callerContext().adocon) details->putRef("adocon", Variant(conn));
        try {
            details->put("MsgboxTitle", Variant(callerContext().MsgboxTitle));
        } catch (const AutomationError&) {
            // an error component without the title shows its boxes untitled
        }
        suite::ErrorTracker(details).errorTrack(formName, userNameOf(userId), routine, errorNumber,
                                                suite::maskSecrets(source),
                                                suite::maskSecrets(description), mode, tellPerson);
    } catch (const std::exception&) {
        // the error log is the last resort: there is nowhere left to report its own failure
    }
}

}  // namespace

void LogError(std::string_view formName, int64_t userId, std::string_view routine,
              int32_t& errorNumber, std::string_view source, std::string_view description,
              std::string_view mode, bool /*flag*/) {
    // tellPerson is passed as true whatever flag is given.
    track(formName, userId, routine, errorNumber, source, description, mode, true);
}

void logException(std::string_view formName, std::string_view routine, const std::exception& e,
                  bool tellPerson) {
    int32_t number = kInternalError;
    std::string source = kProjectSource;
    std::string description = e.what();
    // Automation errors are tested before bad_alloc; anything else keeps the internal-error
    // number, the project source and what().
    if (const auto* automation = dynamic_cast<const AutomationError*>(&e)) {
        number = automation->number();
        source = automation->source();
        description = automation->description();
    } else if (dynamic_cast<const std::bad_alloc*>(&e)) {
        number = kOutOfMemory;
        description = "Out of memory";
    }
    track(formName, callerContext().intUserID, routine, number, source, description,
          registerContext().strMode, tellPerson);
}

}  // namespace siq
