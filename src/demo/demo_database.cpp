#include "demo/demo_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "demo/embedded_files.h"
#include "platform/automation/error.h"

namespace siq::demo {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kDemoError = err::AppErrorBase + 0x510;

[[noreturn]] void fail(const std::string& message) {
    throw AutomationError(kDemoError, "siq.demo", message);
}

class Database {
  public:
    explicit Database(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            fail("Cannot create database '" + path + "': " + message);
        }
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void run(std::string_view sql, const char* what) {
        std::string text(sql);
        char* error = nullptr;
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            fail(std::string("Loading the ") + what + " failed: " + message);
        }
    }

    // (table, column) of every column declared as a date or time.
    std::vector<std::pair<std::string, std::string>> dateColumns() {
        std::vector<std::pair<std::string, std::string>> out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_,
                           "select m.name, c.name from sqlite_schema m, pragma_table_info(m.name) c"
                           " where m.type = 'table' and m.sql not like '%without rowid%' and "
                           "(lower(c.type) like '%date%' or"
                           " lower(c.type) like '%time%') order by m.name, c.cid",
                           -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                             reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

// A date given as text in another form ('2026-11-01', '20261101', '2026-11-01T10:00') is
// stored as 'yyyy-mm-dd HH:MM:SS', as every other date is, so that comparisons with full
// timestamps hold whatever wrote it: a statement, a recordset or a procedure.
// (A column declared DATETIME keeps '20261101' as the number 20261101.)
std::string normalDate(const std::string& v) {
    const std::string t = "cast(" + v + " as text)";
    return "case when typeof(" + v + ") not in ('text', 'integer') then " + v + " when " + t +
           " glob '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' then substr(" + t +
           ", 1, 4) || '-' || substr(" + t + ", 5, 2) || '-' || substr(" + t +
           ", 7, 2) || ' 00:00:00' when typeof(" + v + ") = 'text' and " + v +
           " glob '[0-9][0-9][0-9][0-9]-*' then coalesce(datetime(" + v + "), " + v + ") else " +
           v + " end";
}

std::string dateTriggers(const std::vector<std::pair<std::string, std::string>>& columns) {
    std::string sql;
    for (size_t i = 0; i < columns.size();) {
        const std::string& table = columns[i].first;
        std::string when, sets, names;
        for (; i < columns.size() && columns[i].first == table; ++i) {
            const std::string col = "\"" + columns[i].second + "\"";
            const std::string v = "new." + col;
            when += std::string(when.empty() ? "" : " or ") + "(" + v + " is not " + normalDate(v) +
                    ")";
            sets += std::string(sets.empty() ? "" : ", ") + col + " = " + normalDate(col);
            names += std::string(names.empty() ? "" : ", ") + col;
        }
        const std::string body = " for each row when " + when + " begin update \"" + table +
                                 "\" set " + sets + " where rowid = new.rowid; end;\n";
        sql +=
            "create trigger \"" + table + "_dates_added\" after insert on \"" + table + "\"" + body;
        sql += "create trigger \"" + table + "_dates_changed\" after update of " + names +
               " on \"" + table + "\"" + body;
    }
    return sql;
}

void writeFile(const fs::path& path, std::string_view content, bool ownerOnly = false) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (ownerOnly) {
        // permissions before content: the file carries the report password
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
        if (ec) fail("Cannot protect '" + path.string() + "': " + ec.message());
    }
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) fail("Cannot write '" + path.string() + "'");
}

}  // namespace

void createDatabase(const std::string& path, bool withDemoData) {
    if (fs::exists(path)) fail("Database '" + path + "' exists already");
    try {
        Database db(path);
        db.run("BEGIN", "schema");
        db.run(schemaSql(), "schema");
        db.run(dateTriggers(db.dateColumns()), "date forms");
        if (withDemoData) db.run(demoSql(), "demo data");
        db.run("COMMIT", "schema");
        // once, here: the mode stays with the file, so opening never has to write
        db.run("PRAGMA journal_mode=WAL", "schema");
    } catch (...) {
        std::error_code ignored;
        fs::remove(path, ignored);  // leave no half-made database behind
        throw;
    }
}

void requireDatabaseFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) fail("No database file '" + path + "'");
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (!in || std::string_view(header, sizeof header) != std::string_view("SQLite format 3", 16))
        fail("'" + path + "' is not a database");
}

void createWorkspace(const std::string& dir) {
    const fs::path root(dir);
    std::error_code ec;
    fs::create_directories(root / "reports", ec);
    if (ec) fail("Cannot create folder '" + (root / "reports").string() + "': " + ec.message());
    const fs::path db = root / "shop.db";
    if (fs::exists(db)) fail("Database '" + db.string() + "' exists already");
    writeFile(root / "ShopSetting.txt", demoShopSettings());
    writeFile(root / "siq.conf", demoConf(), true);
    const std::pair<const char*, std::string_view> reports[] = {
        {"rptsplinvoiceQuotation.rpt", reportQuotation()},
        {"rptsplinvoiceQuotationWithTax.rpt", reportQuotationWithTax()},
        {"rptSpecialInvReturn.rpt", reportSpecialInvoice()},
        {"rptSpecialInvReturnwoutdisc.rpt", reportSpecialInvoiceWithoutDiscount()},
    };
    for (const auto& [name, text] : reports) writeFile(root / "reports" / name, text);
    createDatabase(db.string(), true);
}

}  // namespace siq::demo
