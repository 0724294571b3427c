#pragma once
// Reading the arguments of a late-bound call: missing ones are Empty, objects are cast to
// the control, form or connection the member expects.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::ado {
class Connection;
}

namespace siq::suite {

inline Variant argAt(std::span<Variant> args, size_t index) {
    return index < args.size() ? args[index] : Variant();
}

// The connection held by the value, or nullptr when it holds none.
std::shared_ptr<ado::Connection> connectionOf(const Variant& value);

// "Operation is not allowed when the object is closed." (3704), as the data-access layer says it.
constexpr int32_t kObjectClosed = static_cast<int32_t>(0x800A0E78);
[[noreturn]] void raiseNoConnection(const std::string& source);
[[noreturn]] void raiseObjectRequired(const std::string& source);
[[noreturn]] void raiseTypeMismatch(const std::string& source);

// The object of the value as a T; "Object required" (424) when the value holds no object,
// "Type mismatch" (13) when it is another kind of object.
template <class T>
T& objectAs(const Variant& value, const std::string& source) {
    auto object = value.toObject();
    if (!object) raiseObjectRequired(source);
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed) raiseTypeMismatch(source);
    return *typed;
}

// A 32-bit whole number from a value (text that reads as a number too); def when it is not one.
long longOr(const Variant& value, long def);

}  // namespace siq::suite
