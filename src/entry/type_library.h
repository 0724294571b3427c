/*
 * Holds the class's automation description as one constant table. ClsSIQuotation keeps one stored
 * value for every member except the last. That means the ten properties must come first and Show,
 * the only Method member, must stay last in members.
 */
#pragma once
// The component's type library, as one table: the class's dispatch, the registration and the
// C entry points are all built from it.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace siq::entry {

// Connection, String, Date and the two integer widths describe properties; Method marks a member
// that is called rather than stored.
enum class MemberType { Connection, String, Date, Int32, Int16, Method };

struct TypeLibMember {
    std::string_view name;
    DispId dispId;
    MemberType type;
};

struct TypeLibrary {
    std::string_view name;
    uint16_t majorVersion;
    uint16_t minorVersion;
    uint32_t locale;
    std::string_view helpString;
    std::string_view libId;
    std::string_view interfaceName;
    std::string_view interfaceId;
    bool dual;
    bool hidden;
    bool extensible;
    std::string_view className;
    std::string_view classId;
    std::string_view progId;
    // Eleven entries. Adding a member means changing this size, and ClsSIQuotation's property
    // array follows from it.
    std::array<TypeLibMember, 11> members;  // type-library order
};

// progId is the library name and the class name joined by a dot, which is the key hosts look up in
// the registry file.
inline constexpr TypeLibrary kTypeLibrary{
    "q7tx2045",
    1,
    0,
    0x409,
    "Special Invoice",
    "{E1FAB7EF-03B2-4197-AB82-681A82854FB8}",
    "_clsSIQuotation",
    "{0DB3BED2-9689-4B34-BA5B-4FA6045CE53E}",
    true,
    true,
    false,
    "clsSIQuotation",
    "{4F93AB84-F3DC-4DA0-B104-47F32552D32A}",
    "q7tx2045.clsSIQuotation",
    {{
        {"adocon", 0x40030000, MemberType::Connection},
        {"strProjectKey", 0x40030001, MemberType::String},
        {"MsgboxTitle", 0x40030002, MemberType::String},
        {"ProcessDate", 0x40030003, MemberType::Date},
        {"intUserID", 0x40030004, MemberType::Int32},
        {"intShopID", 0x40030005, MemberType::Int32},
        {"intFinancialID", 0x40030006, MemberType::Int32},
        {"strInvoiceType", 0x40030007, MemberType::String},
        {"intinterfaceid", 0x40030008, MemberType::Int16},
        {"intcompanyid", 0x40030009, MemberType::Int32},
        {"Show", 0x60030000, MemberType::Method},
    }},
};

}  // namespace siq::entry
