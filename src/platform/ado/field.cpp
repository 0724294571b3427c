/*
 * A Field reads and writes its column by index through its owning Recordset rather than holding a
 * value itself. detach nulls owner_, and owner() then raises 3704 instead of reaching a recordset
 * that is gone.
 */
#include "platform/ado/field.h"

#include <cassert>

#include "platform/ado/ado_types.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {
constexpr int32_t kObjectClosed = static_cast<int32_t>(0x800A0E78);  // 3704
}

Field::Field(Recordset& owner, int index, std::string name)
    : DispatchObject("ADODB.Field"), owner_(&owner), index_(index), name_(std::move(name)) {
    assert(index >= 0);
    // The dispatch members are added on first use, so fields that are only used from C++ never
    // register them.
    addMembersOnFirstUse();
}

void Field::addMembers() {
    addProperty(
        "Value", [this] { return Value(); }, [this](const Variant& v) { setValue(v); }, 0);
    addProperty("Name", [this] { return Variant(name_); });
}

Recordset& Field::owner() const {
    if (!owner_)
        throw AutomationError(kObjectClosed, kErrorSource,
                              "Operation is not allowed when the object is closed.");
    return *owner_;
}

Variant Field::Value() const {
    return owner().valueAt(index_);
}

void Field::setValue(Variant value) {
    owner().setValueAt(index_, std::move(value));
}

}  // namespace siq::ado
