/*
 * Registers the component's one creatable class under its ProgID and class ID, with a factory that
 * makes a new ClsSIQuotation for each request, and then every screen. std::call_once lets
 * initialiseComponent be called from many places while this runs once.
 */
#include "entry/component.h"

#include <mutex>

#include "entry/cls_si_quotation.h"
#include "entry/register_launch.h"
#include "platform/automation/class_catalog.h"

namespace siq::entry {

namespace {

void registerClasses() {
    ClassCatalog::instance().add(ClassEntry{std::string(kTypeLibrary.progId),
                                            std::string(kTypeLibrary.classId),
                                            [] { return std::make_shared<ClsSIQuotation>(); }});
    registerScreens();
}

}  // namespace

void initialiseComponent() {
    static std::once_flag once;
    std::call_once(once, registerClasses);
}

}  // namespace siq::entry
