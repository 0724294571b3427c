/*
 * A process-wide table of procedures keyed by lower-cased name. instance() gives the single
 * catalog, created on first use. add replaces any entry of the same name, remove erases it, and
 * find matches in any ASCII letter case, giving a pointer into the map or null.
 */
#include "platform/ado/procedure_catalog.h"

#include "platform/automation/dispatch.h"

namespace siq::ado {

ProcedureCatalog& ProcedureCatalog::instance() {
    static ProcedureCatalog catalog;
    return catalog;
}

void ProcedureCatalog::add(std::string name, Procedure p) {
    byName_[lowerAscii(name)] = std::move(p);
}

void ProcedureCatalog::remove(std::string_view name) {
    byName_.erase(lowerAscii(name));
}

const Procedure* ProcedureCatalog::find(std::string_view name) const {
    // With nothing registered, the lookup returns at once without lowering the name.
    if (byName_.empty()) return nullptr;
    auto it = byName_.find(lowerAscii(name));
    return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace siq::ado
