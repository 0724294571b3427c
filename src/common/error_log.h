#pragma once
// The error routine of every screen: errors go to the suite's error log, never to the person.
#include <cstdint>
#include <exception>
#include <string_view>

namespace siq {

// The source of errors that carry none of their own (not raised as automation errors).
inline constexpr const char* kProjectSource = "q7tx2045";

// The number formed by the last five characters of the number's decimal text:
// -2147217900 gives 17900, 123456 gives 23456, -123 stays -123, -12345 gives 12345.
int32_t lastFiveDigits(int32_t number);

// Records the error with ErrorHandler.ErrorDetails under the user's name (empty when the
// lookup fails). errorNumber is replaced by lastFiveDigits of it. Passwords in the source or
// description ("pwd=", "password=") are masked before they leave. Never throws a
// std::exception; the flag is part of the callers' argument list and changes nothing.
void LogError(std::string_view formName, int64_t userId, std::string_view routine,
              int32_t& errorNumber, std::string_view source, std::string_view description,
              std::string_view mode, bool flag = true);

// LogError of a caught exception with the caller context's user and strMode. An automation
// error gives its number, source and description; out of memory is 7; any other exception is
// 51 (internal error) with kProjectSource and its message.
void logException(std::string_view formName, std::string_view routine, const std::exception& e);

// The error trap of a screen routine:
//     trapped("frmINV", "cmdOk_Click ", [&] { ... });
// runs body and logs what it throws; returns false then. It rolls nothing back: a routine that
// opened a transaction rolls it back in its own catch. The headless host's abort is not a
// std::exception and passes through.
template <class F>
bool trapped(std::string_view formName, std::string_view routine, F&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        logException(formName, routine, e);
        return false;
    }
}

// A screen's error trap, named once per screen:
//     inline constexpr ScreenTrap trap{"frmINV"};
//     trap("cmdOk_Click", [&] { ... });
struct ScreenTrap {
    std::string_view formName;
    template <class F>
    bool operator()(std::string_view routine, F&& body) const {
        return trapped(formName, routine, std::forward<F>(body));
    }
};

}  // namespace siq
