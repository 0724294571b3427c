/*
 * Declares the exception that late-bound calls raise, which carries an error number, a source name
 * and a description, together with the error numbers used with it.
 */
#pragma once
// An automation error: number, source and description, as late-bound calls report them.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace siq {

class AutomationError : public std::runtime_error {
public:
    // The description also goes to runtime_error, so what() returns the same text as
    // description().
    AutomationError(int32_t number, std::string source, std::string description)
        : std::runtime_error(description),
          number_(number),
          source_(std::move(source)),
          description_(std::move(description)) {}

    int32_t number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

private:
    int32_t number_;
    std::string source_;
    std::string description_;
};

namespace err {
// Values above INT32_MAX are written in hex and cast to int32_t, so they are stored as negative
// numbers.
constexpr int32_t TypeMismatch = 13;
constexpr int32_t InvalidUseOfNull = 94;
constexpr int32_t Overflow = 6;
constexpr int32_t DivisionByZero = 11;
constexpr int32_t InvalidProcedureCall = 5;
constexpr int32_t ObjectRequired = 424;
constexpr int32_t MemberNotFound = 438;  // "Object doesn't support this property or method"
constexpr int32_t CannotCreateObject = 429;
constexpr int32_t FileNotFound = 53;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t UnknownName = static_cast<int32_t>(0x80020006);  // DISP_E_UNKNOWNNAME
constexpr int32_t MemberNotFoundDisp = static_cast<int32_t>(0x80020003);  // DISP_E_MEMBERNOTFOUND
constexpr int32_t BadParamCount = static_cast<int32_t>(0x8002000E);
constexpr int32_t AppErrorBase = static_cast<int32_t>(0x80040000);  // vbObjectError
}  // namespace err

}  // namespace siq
