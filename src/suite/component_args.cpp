/*
 * Helpers that turn late-bound call arguments into typed values, and that raise the automation
 * errors a component reports when an argument is missing or of the wrong kind.
 */
#include "suite/component_args.h"

#include <cmath>

#include "platform/ado/connection.h"

namespace siq::suite {

std::shared_ptr<ado::Connection> connectionOf(const Variant& value) {
    // Only an object value can hold a connection; an object of any other type also gives nullptr
    // through the cast.
    if (value.type() != VarType::Object) return nullptr;
    return std::dynamic_pointer_cast<ado::Connection>(value.toObject());
}

void raiseNoConnection(const std::string& source) {
    throw AutomationError(kObjectClosed, source,
                          "Operation is not allowed when the object is closed.");
}

void raiseObjectRequired(const std::string& source) {
    throw AutomationError(err::ObjectRequired, source, "Object required");
}

void raiseTypeMismatch(const std::string& source) {
    throw AutomationError(err::TypeMismatch, source, "Type mismatch");
}

long longOr(const Variant& value, long def) {
    if (value.isEmpty() || value.isNull() || !value.isNumeric()) return def;
    const double d = value.toDouble();
    // The range is checked on the double before converting, so NaN, 3e9 or exactly 2147483648.0
    // return def instead of an overflowed long.
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return def;
    return static_cast<long>(value.toInt());
}

}  // namespace siq::suite
