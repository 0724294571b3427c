/*
 * Builds a database for demonstration, either as a SQLite file or inside a PostgreSQL server, from
 * the embedded schema and demo scripts, and writes a workspace folder with settings, configuration
 * and report files. For SQLite, date and time columns get triggers that rewrite dates into one
 * textual form. For a server, the schema script is split into statements and run one by one, and
 * the demo rows are loaded into an in-memory SQLite database first and then copied across. Every
 * failure raises kDemoError with a message, and a half-made SQLite file is removed.
 */
#include "demo/demo_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "demo/embedded_files.h"
#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/ado/postgres_backend.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/app_folder.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::demo {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kDemoError = err::AppErrorBase + 0x510;

// Every failure in this file goes through here, so each one carries the same error number and
// source.
[[noreturn]] void fail(const std::string& message) {
    throw AutomationError(kDemoError, "siq.demo", message);
}

// Owns one SQLite connection: it is opened in the constructor, closed in the destructor, and
// cannot be copied, so it is never closed twice.
class Database {
  public:
    explicit Database(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            // sqlite3_open_v2 can hand back a handle even when it fails, which is why the message
            // is read from it before it is closed; a null handle means SQLite could not allocate
            // one.
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            fail("Cannot create database '" + path + "': " + message);
        }
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // sqlite3_exec runs every statement in the text, so a whole script can go through one call;
    // the what label names the part that failed.
    void run(std::string_view sql, const char* what) {
        std::string text(sql);
        char* error = nullptr;
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            fail(std::string("Loading the ") + what + " failed: " + message);
        }
    }

    sqlite3* handle() const { return db_; }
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

// The statements of a SQL script: split at each ";" that ends a line, comments left out.
std::vector<std::string> statementsOf(std::string_view script) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    for (size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        // A comment is dropped up to its line end, and a newline takes its place, so the
        // statement's line breaks are kept.
        if (!quoted && c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n') ++i;
            current += '\n';
            continue;
        }
        // A doubled quote inside a string flips the flag twice, so the string is still read as
        // quoted afterwards.
        if (c == '\'') quoted = !quoted;
        if (!quoted && c == ';') {
            if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
    return out;
}

// Integer, real and NULL keep their SQLite types; text and blob both become a string of the
// column's byte length, so embedded zero bytes survive.
Variant sqliteValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            return Variant::null();
        case SQLITE_INTEGER:
            return Variant(static_cast<long long>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return Variant(sqlite3_column_double(st, i));
        default:
            return Variant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                       static_cast<size_t>(sqlite3_column_bytes(st, i))));
    }
}

// Every row of every table of the SQLite database into the same table of the server's.
void copyRows(sqlite3* from, ado::Connection& to) {
    // Tables named with the sqlite prefix are SQLite's own and are not copied.
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(from,
                       "select name from sqlite_schema where type = 'table' and name not "
                       "like 'sqlite%' order by name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& table : tables) {
        const std::string select = "select * from " + ado::sqlName(table);
        if (sqlite3_prepare_v2(from, select.c_str(), -1, &st, nullptr) != SQLITE_OK)
            fail("Reading " + table + " failed: " + sqlite3_errmsg(from));
        const int n = sqlite3_column_count(st);
        std::string columns, marks;
        for (int i = 0; i < n; ++i) {
            // Column and table names are lower-cased for the server side, while the select still
            // reads the SQLite names as written.
            columns += (i ? ", " : "") + ado::sqlName(lowerAscii(sqlite3_column_name(st, i)));
            marks += i ? ", ?" : "?";
        }
        const std::string sql = "insert into " + ado::sqlName(lowerAscii(table)) + " (" + columns +
                                ") values (" + marks + ")";
        // One prepared insert is reused for every row of the table; reset after each row readies
        // it for the next set of bindings.
        auto insert = to.prepareNative(sql, sql);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) insert->bind(i + 1, sqliteValue(st, i));
            while (insert->step()) {
            }
            insert->reset();
        }
        sqlite3_finalize(st);
        // keys the database fills in go on after the copied ones
        if (const auto* info = to.schema().tableColumns(table))
            for (const ado::ColumnInfo& c : *info)
                if (c.integerKey)
                    to.Execute("select setval(pg_get_serial_sequence(" +
                               ado::sqlText(lowerAscii(table)) + ", " + ado::sqlText(c.name) +
                               "), coalesce(max(" + c.name + "), 0) + 1, false) from " + table);
    }
}

// A date given as text in another form ('2026-11-01', '20261101', '2026-11-01T10:00') is
// stored as 'yyyy-mm-dd HH:MM:SS', as every other date is, so that comparisons with full
// timestamps hold whatever wrote it: a statement, a recordset or a procedure.
// (A column declared DATETIME keeps '20261101' as the number 20261101.)
std::string normalDate(const std::string& v) {
    // The value goes through unchanged unless it is text or an integer. Eight digits, such as
    // yyyymmdd, become yyyy-mm-dd 00:00:00. Text starting with four digits and a dash goes through
    // SQLite's datetime, and coalesce keeps the original when datetime cannot read it. Anything
    // else is left as it is.
    const std::string t = "cast(" + v + " as text)";
    return "case when typeof(" + v + ") not in ('text', 'integer') then " + v + " when " + t +
           " glob '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' then substr(" + t +
           ", 1, 4) || '-' || substr(" + t + ", 5, 2) || '-' || substr(" + t +
           ", 7, 2) || ' 00:00:00' when typeof(" + v + ") = 'text' and " + v +
           " glob '[0-9][0-9][0-9][0-9]-*' then coalesce(datetime(" + v + "), " + v + ") else " +
           v + " end";
}

// Builds two triggers for each table with date columns, one after insert and one after an update
// of those columns. The when clause lets a trigger run only when some value differs from its
// normal form, so rows already in that form cause no extra update, and the trigger's own update
// leaves nothing more to change.
std::string dateTriggers(const std::vector<std::pair<std::string, std::string>>& columns) {
    std::string sql;
    for (size_t i = 0; i < columns.size();) {
        const std::string& table = columns[i].first;
        std::string when, sets, names;
        // Relies on dateColumns returning each table's columns next to each other; this loop
        // collects one table's columns before moving on.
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

// Opening the stream already creates the file, which is why its permissions can be narrowed before
// anything is written into it.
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
    // An existing file is refused, so an earlier database is never overwritten, and the catch
    // below never deletes a file it did not make.
    if (fs::exists(path)) fail("Database '" + path + "' exists already");
    try {
        // db is declared inside the try block, so it is closed before the catch removes the file.
        Database db(path);
        // Schema, triggers and demo rows go into one transaction, so a failing script leaves
        // nothing committed.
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

void createServerDatabase(const std::string& connectionString, bool withDemoData) {
    auto conn = std::make_shared<ado::Connection>();
    conn->Open(connectionString);
    conn->BeginTrans();
    try {
        // statementsOf returns only statements with some text that is not blank, so at is always a
        // valid position here.
        for (const std::string& statement : statementsOf(schemaSql())) {
            const size_t at = statement.find_first_not_of(" \t\r\n");
            if (iequals(std::string_view(statement).substr(at, 6), "pragma")) continue;
            conn->Execute(statement);
        }
        if (withDemoData) {
            // The demo script is run in SQLite and its rows are copied, so one demo script serves
            // both kinds of database.
            Database source(":memory:");
            source.run(schemaSql(), "schema");
            source.run(demoSql(), "demo data");
            copyRows(source.handle(), *conn);
        }
        conn->CommitTrans();
    } catch (...) {
        // If Open or BeginTrans throws, the catch is never reached; the check here avoids rolling
        // back a transaction that has already ended.
        if (conn->inTransaction()) conn->RollbackTrans();
        throw;
    }
    conn->Close();
}

void requireDatabaseFile(const std::string& path) {
    std::error_code ec;
    // Only the header is checked: a regular file whose first 16 bytes are SQLite's header string
    // and its terminating zero byte.
    if (!fs::is_regular_file(path, ec)) fail("No database file '" + path + "'");
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (!in || std::string_view(header, sizeof header) != std::string_view("SQLite format 3", 16))
        fail("'" + path + "' is not a database");
}

void createWorkspace(const std::string& dir, const std::string& serverDatabase) {
    const fs::path root(dir);
    std::error_code ec;
    fs::create_directories(root / "reports", ec);
    if (ec) fail("Cannot create folder '" + (root / "reports").string() + "': " + ec.message());
    const fs::path db = root / "shop.db";
    // In SQLite mode an existing shop.db is refused before any file is written, so no workspace
    // files are left half updated.
    if (serverDatabase.empty() && fs::exists(db))
        fail("Database '" + db.string() + "' exists already");
    writeFile(root / "ShopSetting.txt", demoShopSettings());
    std::string conf(demoConf());
    if (!serverDatabase.empty()) {
        // A conf without a final newline gets one first, so the Database line starts on its own
        // line.
        if (!conf.empty() && conf.back() != '\n') conf += '\n';
        // a password stays out of the file: libpq finds it in ~/.pgpass or PGPASSWORD
        conf += "Database=" + ado::postgresConnectionWithoutPassword(serverDatabase) + "\n";
    }
    writeFile(root / "siq.conf", conf, true);
    std::string sources(demoDataSources());
    if (!serverDatabase.empty()) {
        // the reports read the same server database
        if (!sources.empty() && sources.back() != '\n') sources += '\n';
        // The data source name is the conf's ReportServer value, so the reports connect under the
        // name the configuration gives them.
        sources += confValue(conf, "ReportServer") + "=" +
                   ado::postgresConnectionWithoutPassword(serverDatabase) + "\n";
    }
    writeFile(root / "datasources.conf", sources);
    const std::pair<const char*, std::string_view> reports[] = {
        {"rptsplinvoiceQuotation.rpt", reportQuotation()},
        {"rptsplinvoiceQuotationWithTax.rpt", reportQuotationWithTax()},
        {"rptSpecialInvReturn.rpt", reportSpecialInvoice()},
        {"rptSpecialInvReturnwoutdisc.rpt", reportSpecialInvoiceWithoutDiscount()},
    };
    for (const auto& [name, text] : reports) writeFile(root / "reports" / name, text);
    // The database is created last, after every file has been written; only createDatabase removes
    // what it made when it fails.
    if (serverDatabase.empty())
        createDatabase(db.string(), true);
    else
        createServerDatabase(serverDatabase, true);
}

}  // namespace siq::demo
