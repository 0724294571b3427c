#include "platform/ado/field.h"

#include "platform/ado/recordset.h"

namespace siq::ado {

Field::Field(Recordset& owner, int index, std::string name)
    : DispatchObject("ADODB.Field"), owner_(owner), index_(index), name_(std::move(name)) {
    addProperty(
        "Value", [this] { return Value(); }, [this](const Variant& v) { setValue(v); }, 0);
    addProperty("Name", [this] { return Variant(name_); });
}

Variant Field::Value() const {
    return owner_.valueAt(index_);
}

void Field::setValue(Variant value) {
    owner_.setValueAt(index_, std::move(value));
}

}  // namespace siq::ado
