/*
 * Checks and converts the Variant arguments of procedure calls: an argument count check,
 * whole-number and number readers, a day reader and a number read that treats Null as zero. Count
 * and date failures raise automation errors that name the procedure.
 */
#include "procedures/procedure_args.h"

#include "platform/automation/error.h"

namespace siq::procedures {

void requireArgs(const char* procedure, const std::vector<Variant>& args, std::size_t count) {
    if (args.size() < count) {
        throw AutomationError(err::BadParamCount, "siq.procedures",
                              std::string("Procedure '") + procedure + "' expects " +
                                  std::to_string(count) + " arguments");
    }
}

int64_t intArg(const std::vector<Variant>& args, std::size_t index) {
    // No bounds check is made here; index must be below the count that requireArgs confirmed.
    return args[index].toInt();
}

double numberArg(const std::vector<Variant>& args, std::size_t index) {
    return args[index].toDouble();
}

std::string dayArg(const char* procedure, const std::vector<Variant>& args, std::size_t index) {
    const Variant& v = args[index];
    Date d;
    if (v.type() == VarType::Date) {
        d = v.toDate();
    } else if (!parseDate(v.toString(), d)) {
        throw AutomationError(
            err::TypeMismatch, "siq.procedures",
            std::string("Procedure '") + procedure + "': '" + v.toString() + "' is not a date");
    }
    // The first ten characters of the ISO form are the day alone, so any time of day is dropped.
    return dateToIso(d).substr(0, 10);
}

double numberOrZero(const Variant& value) {
    // Null and Empty give 0 before any conversion is tried.
    if (value.isNull() || value.isEmpty()) return 0;
    return value.toDouble();
}

}  // namespace siq::procedures
