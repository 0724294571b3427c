#include "platform/ado/backend.h"
#include "platform/automation/dispatch.h"

namespace siq::ado {

bool SchemaColumns::isDateColumn(std::string_view column) const {
    auto it = columns_.find(lowerAscii(column));
    return it != columns_.end() && it->second.date;
}

int SchemaColumns::decimalScale(std::string_view column) const {
    auto it = columns_.find(lowerAscii(column));
    return it == columns_.end() ? -1 : it->second.scale;
}

bool SchemaColumns::isTextColumn(std::string_view column) const {
    auto it = columns_.find(lowerAscii(column));
    return it != columns_.end() && it->second.text;
}

namespace {

// The embedded database's rule for a declared type that keeps its values as text.
bool keptAsText(std::string_view declaredType) {
    const std::string type = lowerAscii(declaredType);
    if (type.find("int") != std::string::npos) return false;
    return type.find("char") != std::string::npos || type.find("clob") != std::string::npos ||
           type.find("text") != std::string::npos;
}

}  // namespace

const std::vector<ColumnInfo>* SchemaColumns::tableColumns(std::string_view table) const {
    auto it = tables_.find(lowerAscii(table));
    return it == tables_.end() ? nullptr : &it->second;
}

void SchemaColumns::clear() {
    tables_.clear();
    columns_.clear();
}

// A name used in several tables is a date or a decimal when any of them declares it so.
void SchemaColumns::addColumn(std::string_view table, ColumnInfo column, bool date, int scale) {
    Column& info = columns_[lowerAscii(column.name)];
    info.date = info.date || date;
    if (scale >= 0) info.scale = scale;
    info.text = info.text && keptAsText(column.declaredType);
    tables_[lowerAscii(table)].push_back(std::move(column));
}

}  // namespace siq::ado
