#pragma once
// Database procedures: named routines callable as a server would call its stored procedures.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/automation/variant.h"

namespace siq::ado {

class Connection;
class Recordset;

struct ProcedureResult {
    int returnValue = 0;
    std::shared_ptr<Recordset> rows;
};

// Runs on the caller's connection, inside the caller's transaction.
using Procedure =
    std::function<ProcedureResult(Connection&, const std::vector<siq::Variant>& args)>;

class ProcedureCatalog {
  public:
    static ProcedureCatalog& instance();
    void add(std::string name, Procedure p);  // a later registration replaces an earlier one
    void remove(std::string_view name);
    const Procedure* find(std::string_view name) const;  // any letter case

  private:
    std::unordered_map<std::string, Procedure> byName_;  // lower-cased name
};

}  // namespace siq::ado
