/*
 * A single process-wide map from lower-cased names to procedures, created on first call to
 * instance(). Names are stored and searched in lower case, so registering, removing and finding
 * ignore ASCII letter case. A later add of the same name overwrites the earlier entry.
 */
#include "platform/ado/procedure_registry.h"

#include "platform/automation/dispatch.h"

namespace siq::ado {

ProcedureRegistry& ProcedureRegistry::instance() {
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(std::string name, Procedure p) {
    byName_[lowerAscii(name)] = std::move(p);
}

void ProcedureRegistry::remove(std::string_view name) {
    byName_.erase(lowerAscii(name));
}

const Procedure* ProcedureRegistry::find(std::string_view name) const {
    // An empty registry answers null without building the lower-cased key.
    if (byName_.empty()) return nullptr;
    auto it = byName_.find(lowerAscii(name));
    return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace siq::ado
