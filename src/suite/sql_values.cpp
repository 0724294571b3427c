#include "suite/sql_values.h"

#include "platform/ado/sql_quote.h"

namespace siq::suite {

std::string sqlValue(const Variant& v) {
    switch (v.type()) {
        case VarType::Empty:
        case VarType::Null:
        case VarType::Object:
            return "null";
        case VarType::Bool:
            return v.toBool() ? "1" : "0";
        case VarType::Int:
            return ado::sqlNumber(v.toInt());
        case VarType::Double:
            return ado::sqlNumber(v.toDouble());
        case VarType::Date:
            return ado::sqlText(dateToIso(v.toDate()));
        case VarType::String:
            break;
    }
    return ado::sqlText(v.toString());
}

std::string sqlValueList(const std::vector<Variant>& values) {
    std::string out = "(";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + sqlValue(values[i]);
    return out + ")";
}

}  // namespace siq::suite
