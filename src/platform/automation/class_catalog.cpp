/*
 * Keeps one process-wide list of ProgID, CLSID and factory entries behind a single mutex;
 * CreateObject looks a ProgID up and calls its factory. Lookups are linear scans that compare
 * names in any letter case.
 */
#include "platform/automation/class_catalog.h"

#include <mutex>

#include "platform/automation/error.h"

namespace siq {

namespace {
std::mutex& catalogMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

ClassCatalog& ClassCatalog::instance() {
    static ClassCatalog catalog;
    return catalog;
}

void ClassCatalog::add(ClassEntry entry) {
    std::lock_guard lock(catalogMutex());
    for (auto& e : entries_)
        if (iequals(e.progId, entry.progId)) {
            // A ProgID already present, in any letter case, is replaced in place, so it keeps its
            // position in progIds.
            e = std::move(entry);
            return;
        }
    entries_.push_back(std::move(entry));
}

void ClassCatalog::remove(std::string_view progId) {
    std::lock_guard lock(catalogMutex());
    std::erase_if(entries_, [&](const ClassEntry& e) { return iequals(e.progId, progId); });
}

const ClassEntry* ClassCatalog::byProgId(std::string_view progId) const {
    std::lock_guard lock(catalogMutex());
    for (const auto& e : entries_)
        if (iequals(e.progId, progId)) return &e;
    return nullptr;
}

const ClassEntry* ClassCatalog::byClsid(std::string_view clsid) const {
    std::lock_guard lock(catalogMutex());
    // Entries without a CLSID never match, not even an empty clsid argument.
    for (const auto& e : entries_)
        if (!e.clsid.empty() && iequals(e.clsid, clsid)) return &e;
    return nullptr;
}

std::vector<std::string> ClassCatalog::progIds() const {
    std::lock_guard lock(catalogMutex());
    std::vector<std::string> ids;
    for (const auto& e : entries_) ids.push_back(e.progId);
    return ids;
}

std::shared_ptr<Dispatch> CreateObject(std::string_view progId) {
    const ClassEntry* e = ClassCatalog::instance().byProgId(progId);
    // An entry without a factory is treated like an unknown ProgID and raises error 429.
    if (!e || !e->factory)
        throw AutomationError(err::CannotCreateObject, "CreateObject",
                              "ActiveX component can't create object: " + std::string(progId));
    return e->factory();
}

}  // namespace siq
