#include "platform/ado/sqlite_text_sizes.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace siq::ado {

namespace {

constexpr const char* kPrefix = "siq_size_";

// Returns the first column of every row as text. A failed prepare gives an empty list, and NULL
// cells become empty strings. The optional value is bound to the first parameter only when it is
// not empty.
std::vector<std::string> column(sqlite3* db, const char* sql, const std::string& bound = {}) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return out;
    if (!bound.empty()) sqlite3_bind_text(st, 1, bound.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st, 0);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(st);
    return out;
}

// Doubles each embedded double quote, so a"b becomes "a""b" and can stand as an identifier in
// generated SQL.
std::string quotedName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Doubles each embedded single quote, so it's becomes 'it''s' as an SQL string literal.
std::string quotedText(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// FNV-1a: a trigger's name changes whenever what it checks does.
std::string hashOf(const std::string& text) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The triggers one table needs, by name.
std::vector<std::pair<std::string, std::string>> triggersFor(sqlite3* db,
                                                             const std::string& table) {
    sqlite3_stmt* st = nullptr;
    std::string inserted, updated, spec;
    if (sqlite3_prepare_v2(db, "select name, type from pragma_table_info(?)", -1, &st, nullptr) !=
        SQLITE_OK)
        return {};
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* type = sqlite3_column_text(st, 1);
        const int size = declaredTextSize(type ? reinterpret_cast<const char*>(type) : "");
        // Columns without a positive declared text size get no check. When no column has one, spec
        // stays empty and the table gets no triggers.
        if (size <= 0) continue;
        const std::string value = "new." + quotedName(name);
        const std::string tooLong = "length(" + value + ") > " + std::to_string(size);
        const std::string raise = "select raise(abort, " +
                                  quotedText("String or binary data would be truncated in table '" +
                                             table + "', column '" + name + "'") +
                                  ") where ";
        inserted += raise + tooLong + "; ";
        // An update checks a column only when its value changed, so a row already stored too long
        // can still have its other columns updated.
        updated += raise + tooLong + " and " + value + " is not old." + quotedName(name) + "; ";
        // For example, code varchar(10) and name nvarchar(40) give "code:10;name:40;", which goes
        // into the hash of the trigger name.
        spec += name + ":" + std::to_string(size) + ";";
    }
    sqlite3_finalize(st);
    if (spec.empty()) return {};
    // The name changes whenever the sized columns or their sizes do. "create ... if not exists"
    // then adds the new version, and guardTextSizes drops the old one.
    const std::string stem = kPrefix + hashOf(table + "|" + spec);
    // The triggers are temp but watch the main table, so they exist only on this connection.
    const std::string on = " on main." + quotedName(table) + " begin ";
    return {{stem + "_i", "create temp trigger if not exists " + stem + "_i before insert" + on +
                              inserted + "end"},
            {stem + "_u", "create temp trigger if not exists " + stem + "_u before update" + on +
                              updated + "end"}};
}

}  // namespace

// Spaces are removed and letters lowered first, so "NVARCHAR (50)" becomes "nvarchar(50)" and
// gives 50. atoi stops at the first non-digit, so varchar(max) gives 0 and that column goes
// unchecked.
int declaredTextSize(const char* declaredType) {
    std::string t;
    for (const char* p = declaredType; *p; ++p)
        if (*p != ' ') t += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    for (const char* kind : {"nvarchar(", "varchar(", "nchar(", "char("}) {
        const std::string k = kind;
        if (t.compare(0, k.size(), k) != 0) continue;
        const int size = std::atoi(t.c_str() + k.size());
        return size > 0 ? size : 0;
    }
    return 0;
}

void guardTextSizes(sqlite3* db) {
    // Holds the names of the triggers this pass created or found already present.
    std::set<std::string> wanted;
    for (const std::string& table :
         column(db,
                "select name from sqlite_schema where type = 'table' and name not like "
                "'sqlite\\_%' escape '\\'")) {
        for (const auto& [name, sql] : triggersFor(db, table)) {
            // A failed creation leaves the name out of wanted and raises nothing, so that table
            // stays unchecked.
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
                wanted.insert(name);
        }
    }
    // Every prefixed temp trigger not produced above belongs to a dropped table or an old column
    // layout and is removed. The pattern escapes its underscores so they match literally.
    for (const std::string& name :
         column(db,
                "select name from sqlite_temp_schema where type = 'trigger' and name like "
                "'siq\\_size\\_%' escape '\\'"))
        if (!wanted.count(name))
            sqlite3_exec(db, ("drop trigger if exists temp." + quotedName(name)).c_str(), nullptr,
                         nullptr, nullptr);
}

}  // namespace siq::ado
