// The embedded backend: SQLite, with SQL Server's functions registered and T-SQL translated.
#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/ado/ado_internal.h"
#include "platform/ado/ado_types.h"
#include "platform/ado/backend.h"
#include "platform/ado/select_shape.h"
#include "platform/ado/sql_quote.h"
#include "platform/ado/sqlite_text_sizes.h"
#include "platform/ado/sqlserver_functions.h"
#include "platform/ado/statement_limit.h"
#include "platform/ado/statement_text.h"
#include "platform/ado/tsql_translator.h"
#include "platform/ado/write_queue.h"
#include "platform/automation/clock.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {

// SQLite's own 'now' reads the time from its file-system layer: the default one, with the time
// taken from the one clock, so that 'now' agrees with getdate() and with the screens.
constexpr sqlite3_int64 kUnixEpochJulianMs = 210866760000000LL;

int clockTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    *out = static_cast<sqlite3_int64>(clockTime()) * 1000 + kUnixEpochJulianMs;
    return SQLITE_OK;
}

int clockTimeJulian(sqlite3_vfs*, double* out) {
    *out = 2440587.5 + static_cast<double>(clockTime()) / 86400.0;
    return SQLITE_OK;
}

void takeNowFromTheClock() {
    static std::once_flag once;
    std::call_once(once, [] {
        static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
        vfs.zName = "siq-clock";
        vfs.xCurrentTime = clockTimeJulian;
        if (vfs.iVersion >= 2) vfs.xCurrentTimeInt64 = clockTimeInt64;
        sqlite3_vfs_register(&vfs, 1);
    });
}

constexpr int kBusyTimeoutMs = 10000;
constexpr auto kBusyPoll = std::chrono::milliseconds(1);
// After skipping a stuck till: its lock is free at once if it died, else it is still busy.
constexpr int kStuckCheckMs = 200;
constexpr size_t kCacheLimit = 512;

// When the step under way on this thread must stop (with a statement time limit set).
thread_local std::chrono::steady_clock::time_point stepDeadline =
    std::chrono::steady_clock::time_point::max();

int pastDeadline(void*) {
    return std::chrono::steady_clock::now() > stepDeadline ? 1 : 0;
}

[[noreturn]] void raise(const std::string& message, const std::string& statement) {
    throw AutomationError(kProviderError, kErrorSource, message + inStatement(statement));
}

[[noreturn]] void rowNotFound(const std::string& statement) {
    raise(
        "Row cannot be located for updating. Some values may have been changed since it was "
        "last read.",
        statement);
}

// The file failed under the connection (a disk or a network share gone): only opening it
// again helps. A full disk or a constraint is no such failure.
bool isIoError(int rc) {
    return (rc & 0xff) == SQLITE_IOERR;
}

// The state of one opened handle: once its file failed, the backend opens the file again on
// next use. A transaction the failure cut off stays the caller's to roll back, so that no
// statement of it runs outside it.
struct FileHealth {
    bool lost = false;
    bool transactionLost = false;
    [[noreturn]] void fail(bool inTransaction) {
        lost = true;
        transactionLost = transactionLost || inTransaction;
        raiseLost();
    }
};

bool contains(const std::string& lowerText, const char* part) {
    return lowerText.find(part) != std::string::npos;
}

ColumnKind kindOfDeclared(const char* declared) {
    if (!declared) return ColumnKind::Plain;
    const std::string t = lowerAscii(declared);
    if (contains(t, "date") || contains(t, "time")) return ColumnKind::Date;
    if (contains(t, "dec") || contains(t, "numeric") || contains(t, "money"))
        return ColumnKind::Decimal;
    return ColumnKind::Plain;
}

int scaleOfDeclared(const std::string& declared) {
    const std::string t = lowerAscii(declared);
    if (contains(t, "money")) return 4;
    if (!contains(t, "dec") && !contains(t, "numeric")) return -1;
    const size_t comma = t.find(',');
    return comma == std::string::npos ? 0 : std::atoi(t.c_str() + comma + 1);
}

// "yyyy-mm-dd HH:MM:SS" into 20 bytes, without the cost of a formatted print.
void isoText(Date d, char* out) {
    int y, mo, da, h, mi, se;
    splitDate(d, y, mo, da, h, mi, se);
    const auto put = [](char* p, int v, int digits) {
        for (int i = digits - 1; i >= 0; --i, v /= 10) p[i] = static_cast<char>('0' + v % 10);
    };
    put(out, y, 4);
    out[4] = '-';
    put(out + 5, mo, 2);
    out[7] = '-';
    put(out + 8, da, 2);
    out[10] = ' ';
    put(out + 11, h, 2);
    out[13] = ':';
    put(out + 14, mi, 2);
    out[16] = ':';
    put(out + 17, se, 2);
    out[19] = '\0';
}

class SqliteSchema : public SchemaColumns {
  public:
    void load(sqlite3* db) {
        clear();
        std::vector<std::string> names;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select name from sqlite_schema where type in ('table','view')", -1,
                           &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        for (const std::string& table : names) {
            std::vector<ColumnInfo> cols;
            int pkCount = 0;
            sqlite3_prepare_v2(db, "select name, type, pk from pragma_table_info(?)", -1, &st,
                               nullptr);
            sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
            while (st && sqlite3_step(st) == SQLITE_ROW) {
                ColumnInfo c;
                c.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                const auto* type = sqlite3_column_text(st, 1);
                c.declaredType = type ? reinterpret_cast<const char*>(type) : "";
                c.integerKey = sqlite3_column_int(st, 2) != 0;
                pkCount += c.integerKey;
                cols.push_back(std::move(c));
            }
            sqlite3_finalize(st);
            for (ColumnInfo& c : cols) {
                // only a single INTEGER PRIMARY KEY is the row's own id
                c.integerKey = c.integerKey && pkCount == 1 && iequals(c.declaredType, "integer");
                const bool date = kindOfDeclared(c.declaredType.c_str()) == ColumnKind::Date;
                const int scale = scaleOfDeclared(c.declaredType);
                addColumn(table, std::move(c), date, scale);
            }
        }
    }
};

class SqliteBackend;

// Prepared statements kept for reuse, keyed by the text the caller sent.
struct StatementCache {
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> free;
    size_t count = 0;
    void clear() {
        for (auto& [key, list] : free)
            for (sqlite3_stmt* st : list) sqlite3_finalize(st);
        free.clear();
        count = 0;
    }
    ~StatementCache() { clear(); }
};

class SqliteStatement : public Statement {
  public:
    SqliteStatement(sqlite3_stmt* st, std::string key, std::string shown,
                    std::weak_ptr<StatementCache> cache, std::shared_ptr<FileHealth> health)
        : st_(st),
          key_(std::move(key)),
          shown_(std::move(shown)),
          cache_(std::move(cache)),
          health_(std::move(health)) {}
    ~SqliteStatement() override {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        if (auto cache = cache_.lock(); cache && cache->count < kCacheLimit) {
            cache->free[key_].push_back(st_);
            ++cache->count;
        } else {
            sqlite3_finalize(st_);
        }
    }
    void bind(int index, const Variant& v) override {
        int rc = SQLITE_OK;
        switch (v.type()) {
            case VarType::Empty:
            case VarType::Null:
                rc = sqlite3_bind_null(st_, index);
                break;
            case VarType::Bool:
                rc = sqlite3_bind_int(st_, index, v.toBool() ? 1 : 0);
                break;
            case VarType::Int:
                rc = sqlite3_bind_int64(st_, index, v.toInt());
                break;
            case VarType::Double:
                rc = sqlite3_bind_double(st_, index, v.toDouble());
                break;
            case VarType::String: {
                const std::string& s = *v.asString();
                rc = sqlite3_bind_text(st_, index, s.data(), static_cast<int>(s.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            case VarType::Date: {
                char text[20];
                isoText(v.toDate(), text);
                rc = sqlite3_bind_text(st_, index, text, 19, SQLITE_TRANSIENT);
                break;
            }
            case VarType::Object:
                raise("An object cannot be stored in a column", shown_);
        }
        if (rc != SQLITE_OK) raise(sqlite3_errmsg(sqlite3_db_handle(st_)), shown_);
    }
    bool step() override {
        const auto limit = statementTimeLimit();
        if (limit.count() > 0) stepDeadline = std::chrono::steady_clock::now() + limit;
        const bool inTransaction = !sqlite3_get_autocommit(sqlite3_db_handle(st_));
        const int rc = sqlite3_step(st_);
        stepDeadline = std::chrono::steady_clock::time_point::max();
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        const std::string msg = sqlite3_errmsg(sqlite3_db_handle(st_));
        sqlite3_reset(st_);
        if (rc == SQLITE_INTERRUPT && limit.count() > 0)
            throw AutomationError(kProviderError, kErrorSource, stoppedStatementMessage(shown_));
        if (isIoError(rc)) health_->fail(inTransaction);
        raise(msg, shown_);
    }
    void reset() override { sqlite3_reset(st_); }
    int columnCount() const override { return sqlite3_column_count(st_); }
    std::string columnName(int i) const override {
        const char* n = sqlite3_column_name(st_, i);
        return n ? n : "";
    }
    ColumnKind columnKind(int i) const override {
        return kindOfDeclared(sqlite3_column_decltype(st_, i));
    }
    Variant value(int i, ColumnKind kind) const override {
        switch (sqlite3_column_type(st_, i)) {
            case SQLITE_NULL:
                return Variant::null();
            case SQLITE_INTEGER:
                if (kind == ColumnKind::Decimal)
                    return Variant(static_cast<double>(sqlite3_column_int64(st_, i)));
                return Variant(static_cast<long long>(sqlite3_column_int64(st_, i)));
            case SQLITE_FLOAT:
                return Variant(sqlite3_column_double(st_, i));
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
                const std::string_view s(p, static_cast<size_t>(sqlite3_column_bytes(st_, i)));
                if (kind == ColumnKind::Date) {
                    // runs of rows often share a date: keep the last one read per column
                    if (lastDates_.size() <= static_cast<size_t>(i))
                        lastDates_.resize(static_cast<size_t>(i) + 1);
                    LastDate& last = lastDates_[static_cast<size_t>(i)];
                    if (last.valid && last.text == s) return Variant(last.date);
                    Date d;
                    if (parseDate(s, d)) {
                        last = {true, std::string(s), d};
                        return Variant(d);
                    }
                } else if (kind == ColumnKind::Decimal) {
                    double d;
                    if (parseNumber(s, d)) return Variant(d);
                } else if (isTimestampText(s) && !sqlite3_column_decltype(st_, i)) {
                    Date d;
                    if (parseDate(s, d)) return Variant(d);
                }
                return Variant(s);
            }
        }
    }
    CellPeek peek(int i, ColumnKind kind) const override {
        CellPeek cell;
        switch (sqlite3_column_type(st_, i)) {
            case SQLITE_NULL:
                cell.is = CellPeek::Is::Null;
                break;
            case SQLITE_INTEGER:
                if (kind == ColumnKind::Decimal) {
                    cell.is = CellPeek::Is::Real;
                    cell.real = static_cast<double>(sqlite3_column_int64(st_, i));
                } else {
                    cell.is = CellPeek::Is::Integer;
                    cell.integer = sqlite3_column_int64(st_, i);
                }
                break;
            case SQLITE_FLOAT:
                cell.is = CellPeek::Is::Real;
                cell.real = sqlite3_column_double(st_, i);
                break;
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
                cell.text = std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(st_, i)));
                // as value(): these texts may be read as dates or numbers
                const bool converted =
                    kind != ColumnKind::Plain ||
                    (isTimestampText(cell.text) && !sqlite3_column_decltype(st_, i));
                cell.is = converted ? CellPeek::Is::Other : CellPeek::Is::Text;
            }
        }
        return cell;
    }
    bool returnsRows() const override { return sqlite3_column_count(st_) > 0; }
    const std::string& text() const override { return shown_; }

  private:
    struct LastDate {
        bool valid = false;
        std::string text;
        Date date;
    };
    mutable std::vector<LastDate> lastDates_;
    sqlite3_stmt* st_;
    std::string key_;
    std::string shown_;
    std::weak_ptr<StatementCache> cache_;
    std::shared_ptr<FileHealth> health_;
};

// Inserts through one prepared statement; the rowid is the row's identity and, for a table
// with an INTEGER PRIMARY KEY, its key.
class SqliteInserter : public RowInserter {
  public:
    SqliteInserter(std::unique_ptr<Statement> st, sqlite3* db) : st_(std::move(st)), db_(db) {}
    InsertedRow insert(std::span<const Variant> values) override {
        for (size_t i = 0; i < values.size(); ++i) st_->bind(static_cast<int>(i + 1), values[i]);
        st_->step();
        st_->reset();
        const Variant id(static_cast<long long>(sqlite3_last_insert_rowid(db_)));
        return {id, id};
    }

  private:
    std::unique_ptr<Statement> st_;
    sqlite3* db_;
};

// SQLite's own wait sleeps ever longer (up to 100 ms a try), so a till that just finished
// wins again over those asleep: polling briefly keeps the chances even.
struct BusyWait {
    std::chrono::steady_clock::time_point since;
    int limitMs = kBusyTimeoutMs;
};

int busyWait(void* state, int count) {
    auto& wait = *static_cast<BusyWait*>(state);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) wait.since = now;
    if (now - wait.since > std::chrono::milliseconds(wait.limitMs)) return 0;
    std::this_thread::sleep_for(kBusyPoll);
    return 1;
}

void leaveQueue(void* queue) {
    static_cast<WriteQueue*>(queue)->leave();
}

class SqliteBackend : public Backend {
  public:
    explicit SqliteBackend(const std::string& path) : path_(path), queue_(path) {
        takeNowFromTheClock();
        openFile();
    }
    ~SqliteBackend() override { close(); }

    std::unique_ptr<Statement> prepare(const std::string& tsql) override {
        live();
        if (schemaVersion_ != -1)
            if (auto st = fromCache(tsql, tsql)) return st;
        refreshSchemaIfChanged();
        std::string sql;
        auto it = translations_.find(tsql);
        if (it != translations_.end()) {
            sql = it->second;
        } else {
            sql = translateTsql(tsql, schema_);
            if (translations_.size() >= kCacheLimit) translations_.clear();
            translations_.emplace(tsql, sql);
        }
        return compile(sql, tsql, tsql);
    }

    std::unique_ptr<Statement> prepareNative(const std::string& sql,
                                             const std::string& shownAs) override {
        live();
        const std::string key = "\x01" + sql;
        if (auto st = fromCache(key, shownAs)) return st;
        return compile(sql, key, shownAs);
    }

    long changes() const override { return db_ ? sqlite3_changes(db_) : 0; }

    std::optional<KeyedRows> openKeyed(const std::string& source) override {
        std::string table, rest;
        if (!singleTableSelect(source, table, rest) || !schema().tableColumns(table))
            return std::nullopt;
        try {
            return KeyedRows{prepare("select *, rowid as siq_rowid from " + sqlName(table) + rest),
                             table};
        } catch (const AutomationError&) {
            return std::nullopt;  // a view or a table without row ids: read-only rows
        }
    }

    std::unique_ptr<RowInserter> prepareInsert(const std::string& table,
                                               const std::vector<std::string>& columns) override {
        std::string cols, marks;
        for (const std::string& c : columns) {
            cols += (cols.empty() ? "" : ", ") + sqlName(c);
            marks += marks.empty() ? "?" : ", ?";
        }
        const std::string sql = cols.empty() ? "insert into " + sqlName(table) + " default values"
                                             : "insert into " + sqlName(table) + " (" + cols +
                                                   ") values (" + marks + ")";
        return std::make_unique<SqliteInserter>(prepareNative(sql, sql), db_);
    }

    Variant updateRow(const std::string& table, const std::vector<std::string>& columns,
                      std::span<const Variant> values, const Variant& identity) override {
        std::string sets;
        for (const std::string& c : columns)
            sets += (sets.empty() ? "" : ", ") + sqlName(c) + " = ?";
        const std::string sql = "update " + sqlName(table) + " set " + sets + " where rowid = ?";
        auto st = prepareNative(sql, sql);
        int n = 0;
        for (const Variant& v : values) st->bind(++n, v);
        st->bind(++n, identity);
        st->step();
        if (changes() == 0) rowNotFound(sql);
        return identity;
    }
    void begin() override {
        // a nested BEGIN would fail and leave the queue while the outer transaction holds the lock
        assert(!inTransaction());
        live();
        const auto wait = queue_.waitTurn(std::chrono::milliseconds(kBusyTimeoutMs));
        if (wait == WriteQueue::Wait::GaveUp) raiseBusy();
        busy_.limitMs = wait == WriteQueue::Wait::SkippedStuck ? kStuckCheckMs : kBusyTimeoutMs;
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        busy_.limitMs = kBusyTimeoutMs;
        if (rc == SQLITE_OK) return;
        queue_.leave();
        if ((rc & 0xff) == SQLITE_BUSY) raiseBusy();
        if (isIoError(rc)) health_->fail(false);
        raise(sqlite3_errmsg(db_), "BEGIN IMMEDIATE");
    }
    void commit() override {
        if (health_->lost) {  // the failure ended the transaction: nothing is left to commit
            health_->transactionLost = false;
            close();
            raiseLost();
        }
        try {
            exec("COMMIT");
        } catch (...) {
            if (health_->lost) {  // SQLite rolled the transaction back when its file failed
                health_->transactionLost = false;
                close();
            }
            if (!inTransaction()) queue_.leave();
            throw;
        }
        queue_.leave();
    }
    void rollback() override {
        if (health_->lost) {  // closing the failed file ends whatever it still held
            health_->transactionLost = false;
            close();
            return;
        }
        try {
            exec("ROLLBACK");
        } catch (...) {
            queue_.leave();
            if (!health_->lost) throw;
            health_->transactionLost = false;
            close();
        }
        queue_.leave();
    }
    // A transaction cut off by a failed file counts until the caller rolls it back.
    bool inTransaction() const override {
        if (health_->lost) return health_->transactionLost;
        return db_ && sqlite3_get_autocommit(db_) == 0;
    }

    const SchemaInfo& schema() override {
        live();
        refreshSchemaIfChanged();
        return schema_;
    }

    void close() override {
        if (!db_) return;
        keepPlannerStatistics();
        cache_->clear();
        cache_ = std::make_shared<StatementCache>();  // statements still out finalize themselves
        sqlite3_close_v2(db_);
        db_ = nullptr;
        queue_.leave();  // an open transaction ended with the connection
    }

  private:
    [[noreturn]] static void raiseBusy() {
        throw AutomationError(kProviderError, kErrorSource,
                              "The database is busy: another till has held it for " +
                                  std::to_string(kBusyTimeoutMs / 1000) +
                                  " seconds. Nothing was saved; try again.");
    }

    // SQLite's advice before a handle closes: row counts for the tables this connection read
    // without any, so that a register of a million documents is walked in number order instead
    // of read through its date index and sorted. Best effort and brief: a busy, read-only or
    // failed file keeps what it had.
    void keepPlannerStatistics() {
        if (health_->lost || !sqlite3_get_autocommit(db_)) return;
        busy_.limitMs = 0;
        sqlite3_exec(db_, "PRAGMA analysis_limit=400; PRAGMA optimize", nullptr, nullptr, nullptr);
        busy_.limitMs = kBusyTimeoutMs;
    }

    void openFile() {
        health_ = std::make_shared<FileHealth>();  // statements of a failed handle keep theirs
        schemaVersion_ = -1;
        const int rc = sqlite3_open_v2(
            path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            nullptr);
        if (rc != SQLITE_OK) {
            const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            db_ = nullptr;
            raise(msg, "open " + path_);
        }
        sqlite3_busy_handler(db_, busyWait, &busy_);
        // A full disk or an I/O error can end the transaction inside any statement; the queue
        // is left then, not when the line next stalls.
        sqlite3_rollback_hook(db_, leaveQueue, &queue_);
        sqlite3_extended_result_codes(db_, 1);
        // the mode stays with the file: set it only for a database made now, so that opening
        // an existing one never writes (a read-only folder can still be read)
        if (pageCount() == 0) setUp("PRAGMA journal_mode=WAL");
        setUp("PRAGMA synchronous=NORMAL");
        setUp("PRAGMA foreign_keys=ON");
        registerSqlServerFunctions(db_);
        if (statementTimeLimit().count() > 0)
            sqlite3_progress_handler(db_, 1000, pastDeadline, nullptr);
    }

    // The handle, opened again when its file failed. Raises the lost-connection message while
    // the file still fails, and while a transaction the failure cut off is not rolled back.
    void live() {
        if (!health_->lost) return;
        if (health_->transactionLost) raiseLost();
        close();
        try {
            openFile();
        } catch (const AutomationError&) {
            close();
            health_->lost = true;
            raiseLost();
        }
    }

    int pageCount() {
        sqlite3_stmt* st = nullptr;
        int pages = -1;
        if (sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            pages = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return pages;
    }

    void setUp(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            raise(msg, sql);
        }
    }

    void exec(const char* sql) {
        const bool inTransaction = !sqlite3_get_autocommit(db_);
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (rc == SQLITE_OK) return;
        const std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        if (isIoError(rc)) health_->fail(inTransaction);
        raise(msg, sql);
    }

    std::unique_ptr<Statement> fromCache(const std::string& key, const std::string& shown) {
        auto it = cache_->free.find(key);
        if (it == cache_->free.end() || it->second.empty()) return nullptr;
        sqlite3_stmt* st = it->second.back();
        it->second.pop_back();
        --cache_->count;
        return std::make_unique<SqliteStatement>(st, key, shown, cache_, health_);
    }

    std::unique_ptr<Statement> compile(const std::string& sql, const std::string& key,
                                       const std::string& shown) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        const int rc =
            sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, &tail);
        if (isIoError(rc)) health_->fail(!sqlite3_get_autocommit(db_));
        if (rc != SQLITE_OK) raise(sqlite3_errmsg(db_), shown);
        if (!st) raise("The statement is empty", shown);
        for (const char* p = tail; p && *p; ++p) {
            if (*p != ' ' && *p != ';' && *p != '\n' && *p != '\t' && *p != '\r') {
                sqlite3_finalize(st);
                raise("Only one statement can be sent at a time", shown);
            }
        }
        // a schema change must not leave translations made for the old schema
        if (!sqlite3_stmt_readonly(st) && isSchemaStatement(sql)) schemaVersion_ = -1;
        return std::make_unique<SqliteStatement>(st, key, shown, cache_, health_);
    }

    static bool isSchemaStatement(const std::string& sql) {
        const size_t i = sql.find_first_not_of(" \t\r\n");
        if (i == std::string::npos) return false;
        const std::string head = lowerAscii(sql.substr(i, 6));
        return head == "create" || head.substr(0, 5) == "alter" || head.substr(0, 4) == "drop";
    }

    void refreshSchemaIfChanged() {
        sqlite3_stmt* st = nullptr;
        int version = 0;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        // a failed file must not pass for an empty schema
        if (isIoError(rc)) health_->fail(!sqlite3_get_autocommit(db_));
        if (version == schemaVersion_) return;
        schemaVersion_ = version;
        guardTextSizes(db_);
        schema_.load(db_);
        translations_.clear();
        cache_->clear();
    }

    std::string path_;
    WriteQueue queue_;
    BusyWait busy_;
    std::shared_ptr<FileHealth> health_;
    sqlite3* db_ = nullptr;
    std::shared_ptr<StatementCache> cache_ = std::make_shared<StatementCache>();
    std::unordered_map<std::string, std::string> translations_;
    SqliteSchema schema_;
    int schemaVersion_ = -1;
};

}  // namespace

std::unique_ptr<Backend> openSqliteBackend(const std::string& path) {
    return std::make_unique<SqliteBackend>(path);
}

}  // namespace siq::ado
