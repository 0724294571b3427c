#pragma once
// Recognises a procedure called as text: "[EXEC[UTE]] name arg, arg, ..." with literal arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/procedure_catalog.h"
#include "platform/automation/variant.h"

namespace siq::ado {

struct ProcedureCall {
    std::string name;
    std::vector<Variant> args;
};

// Empty when the text does not start with a registered procedure's name (or EXEC/EXECUTE);
// raises when it names one but the arguments are not literals.
std::optional<ProcedureCall> parseProcedureCall(std::string_view sql);

// Runs a registered procedure; raises SQL Server's message when the name is unknown.
ProcedureResult runProcedure(Connection& conn, std::string_view name,
                             const std::vector<Variant>& args);

}  // namespace siq::ado
