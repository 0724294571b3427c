// The server backend: PostgreSQL through libpq, with T-SQL translated to its dialect and SQL
// Server's functions created in the database (postgres_functions.cpp).
#include "platform/ado/postgres_backend.h"

#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/ado/ado_internal.h"
#include "platform/ado/ado_types.h"
#include "platform/ado/postgres_functions.h"
#include "platform/ado/select_shape.h"
#include "platform/ado/sql_quote.h"
#include "platform/ado/statement_text.h"
#include "platform/ado/tsql_translator.h"
#include "platform/automation/clock.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {

// Built-in PostgreSQL type OIDs as PQftype returns them; they decide how a column's text becomes a
// Variant.
constexpr Oid kBoolOid = 16, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kFloat4Oid = 700,
              kFloat8Oid = 701, kNumericOid = 1700, kDateOid = 1082, kTimestampOid = 1114,
              kTimestampTzOid = 1184;
// Bounds both caches: the translation cache is emptied once it reaches this size, and the session
// stops preparing new statements once this many are prepared.
constexpr size_t kCacheLimit = 512;
// Once this many distinct texts have been counted, all counts are dropped, so a text then needs
// two more runs before it is prepared.
constexpr size_t kUsageLimit = 4096;
// Every transaction this program begins is a write: one lock at its start makes concurrent
// writers queue, as SQLite's BEGIN IMMEDIATE does, so numbering read in a save stays distinct.
constexpr const char* kBeginWrite = "begin; select pg_advisory_xact_lock(7421045)";
// A separate advisory key: concurrent installers of the functions queue on it without contending
// with the write lock above.
constexpr const char* kFunctionsLock = "7421046";

// Every server error is raised as kProviderError, with the statement appended through inStatement.
[[noreturn]] void raise(const std::string& message, const std::string& statement) {
    throw AutomationError(kProviderError, kErrorSource, message + inStatement(statement));
}

// The COMMIT was sent but its answer never came: the server may have stored the change.
constexpr const char* kCommitUnknown =
    "The connection to the database was lost while the change was being stored; it may have "
    "been stored. Look at the register before entering it again.";
// Sent on every new session, both at connect and after a reconnect, so that dates arrive in the
// ISO year-month-day form that parseDate reads and notices below warning are not sent.
constexpr const char* kSessionSetUp =
    "set datestyle = 'ISO, YMD'; set client_min_messages = warning";

// The result's primary message is preferred; without a result, as after a failed connect, the
// connection's own message is used. The trailing newline and spaces libpq adds are trimmed.
std::string errorText(PGconn* conn, const PGresult* res) {
    const char* m = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string msg = m ? m : PQerrorMessage(conn);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    return msg;
}

// Frees a failed result once its message has been read (also when reading it raises).
struct FailedResult {
    // Built just before fail() so that its destructor clears the result even though fail always
    // throws.
    explicit FailedResult(PGresult* r) : res(r) {}
    ~FailedResult() { PQclear(res); }
    FailedResult(const FailedResult&) = delete;
    FailedResult& operator=(const FailedResult&) = delete;
    PGresult* res;
};

// Integer and bool columns fall to Plain here; numeric, float and date types are flagged so the
// recordset can treat them specially.
ColumnKind kindOfType(Oid type) {
    switch (type) {
        case kDateOid:
        case kTimestampOid:
        case kTimestampTzOid:
            return ColumnKind::Date;
        case kNumericOid:
        case kFloat4Oid:
        case kFloat8Oid:
            return ColumnKind::Decimal;
        default:
            return ColumnKind::Plain;
    }
}

// ? marks outside literals, quoted names and comments become $1, $2, ...
std::string numberedMarks(const std::string& sql, int& count) {
    // Quoted text and -- comments are copied unchanged. Example: "select ?, '?' from t where a =
    // ?" becomes "select $1, '?' from t where a = $2" with count 2. An unclosed quote copies
    // everything to the end.
    std::string out;
    out.reserve(sql.size() + 8);
    count = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A doubled quote such as 'it''s' still works: the first run ends at the second quote,
            // and the third quote at once opens a new run.
            const size_t end = sql.find(c, i + 1);
            const size_t stop = end == std::string::npos ? sql.size() : end + 1;
            out.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            const size_t stop = end == std::string::npos ? sql.size() : end;
            out.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '?') {
            // The numbering is 1-based, as PostgreSQL's $n placeholders require.
            out += '$' + std::to_string(++count);
        } else {
            out += c;
        }
    }
    return out;
}

class PgSchema : public SchemaColumns {
  public:
    // Reloads tables, views and partitioned tables of the current schema, with their columns in
    // attribute order; system columns and dropped columns are left out.
    void load(PGconn* conn) {
        clear();
        views_.clear();
        // The fourth column is true for identity columns and for columns whose default calls
        // nextval, marking them as integer keys.
        PGresult* res = PQexec(
            conn,
            "select c.relname, a.attname, format_type(a.atttypid, a.atttypmod), "
            "a.attidentity <> '' or coalesce(pg_get_expr(d.adbin, d.adrelid) like 'nextval(%', "
            "false), c.relkind = 'v' "
            "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
            "join pg_attribute a on a.attrelid = c.oid "
            "left join pg_attrdef d on d.adrelid = c.oid and d.adnum = a.attnum "
            "where n.nspname = current_schema() and c.relkind in ('r', 'v', 'p') "
            "and a.attnum > 0 and not a.attisdropped order by c.relname, a.attnum");
        if (PQresultStatus(res) != PGRES_TUPLES_OK) {
            const std::string msg = errorText(conn, res);
            PQclear(res);
            raise(msg, "reading the schema");
        }
        for (int r = 0; r < PQntuples(res); ++r) {
            const std::string table = PQgetvalue(res, r, 0);
            ColumnInfo c;
            c.name = PQgetvalue(res, r, 1);
            c.declaredType = PQgetvalue(res, r, 2);
            // libpq gives booleans as the text "t" or "f".
            c.integerKey = PQgetvalue(res, r, 3)[0] == 't';
            if (PQgetvalue(res, r, 4)[0] == 't') views_.insert(table);
            const std::string& t = c.declaredType;
            const bool date = t.find("timestamp") != std::string::npos || t == "date";
            int scale = -1;
            // format_type gives, for example, "numeric(10,2)": the comma is found and atoi("2)")
            // gives scale 2. A bare "numeric" gets scale 0, and any non-numeric type keeps -1.
            if (t.rfind("numeric", 0) == 0) {
                const size_t comma = t.find(',');
                scale = comma == std::string::npos ? 0 : std::atoi(t.c_str() + comma + 1);
            }
            addColumn(table, std::move(c), date, scale);
        }
        PQclear(res);
    }
    // The lookup lowercases the table name; openKeyed uses it to refuse views.
    bool isView(std::string_view table) const { return views_.count(lowerAscii(table)) != 0; }

  private:
    std::unordered_set<std::string> views_;
};

// The connection and what its statements share; statements keep it alive after a close.
struct PgSession {
    PGconn* conn = nullptr;
    // Rows affected by the last statement this session executed, taken from the command tag.
    long changes = 0;
    bool transactionOpen = false;
    // The server dropped the connection inside a transaction: what follows until the rollback
    // belongs to that transaction and must fail, not run on a new connection outside it.
    bool transactionLost = false;
    // Keyed by the PostgreSQL text after translation and numbering, not by the caller's T-SQL.
    std::unordered_map<std::string, std::string> prepared;  // statement text -> server name
    std::unordered_map<std::string, int> usage;
    // Only ever increases, also across reconnects, so a new server name never repeats an earlier
    // one in this session.
    int nextName = 0;

    // The server's siq_clock() reads this program's pinned clock from siq.clock, sent when it
    // changes. The end of a transaction that sent it may take it back: it is sent again then.
    bool clockKnown = true;
    bool clockSentInTransaction = false;
    std::optional<std::time_t> clockSent;

    void followClock(const std::string& shown) {
        const std::optional<std::time_t> want = pinnedClockTime();
        // Both values are optionals; when neither holds a time, and the clock is known, no round
        // trip is made.
        if (clockKnown && want == clockSent) return;
        const PGTransactionStatusType state = PQtransactionStatus(conn);
        // A failed transaction refuses every command until its rollback, so the send is put off;
        // clockSent is left unchanged, so the next statement tries again.
        if (state == PQTRANS_INERROR) return;
        // An empty value clears the setting; the false passed to set_config keeps it for the whole
        // session rather than the transaction.
        const std::string value = want ? std::to_string(*want) : std::string();
        const char* params[] = {value.c_str()};
        PGresult* res = PQexecParams(conn, "select set_config('siq.clock', $1, false)", 1, nullptr,
                                     params, nullptr, nullptr, 0);
        if (PQresultStatus(res) != PGRES_TUPLES_OK) {
            const FailedResult failed(res);
            fail(res, shown);
        }
        PQclear(res);
        clockKnown = true;
        clockSent = want;
        // A value set inside a transaction is undone if that transaction rolls back, so
        // transactionEnded marks it unknown.
        clockSentInTransaction = state != PQTRANS_IDLE;
    }
    void transactionEnded() {
        // Called before both commit and rollback; after a commit the value still stands, and
        // marking it unknown only costs one resend.
        if (clockSentInTransaction) clockKnown = false;
        clockSentInTransaction = false;
    }

    // The connection, reopened when the server dropped it. Raises the lost-connection message
    // while the server does not answer, or while a transaction lost with the old connection
    // has not been rolled back (`beginning` says a new one starts, which ends it as well).
    PGconn* live(const std::string& shown, bool beginning = false) {
        // A null conn means close() has run; that is a plain error, not the lost-connection one.
        if (!conn) raise("The connection is closed", shown);
        if (PQstatus(conn) == CONNECTION_OK) return conn;
        // Reconnecting here would run the statement outside the lost transaction; begin passes
        // `beginning` true so that it can start over instead.
        if (transactionLost && !beginning) raiseLost(kConnectionLost);
        // PQreset reconnects with the same parameters. The new server session holds no prepared
        // statements or settings, hence the clearing below.
        PQreset(conn);
        if (PQstatus(conn) != CONNECTION_OK) raiseLost(kConnectionLost);
        // a new server session: nothing prepared, no clock sent, no transaction
        transactionOpen = transactionLost = false;
        prepared.clear();
        usage.clear();
        clockKnown = false;
        clockSent.reset();
        clockSentInTransaction = false;
        PGresult* res = PQexec(conn, kSessionSetUp);
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        PQclear(res);
        if (!ok) fail(nullptr, kSessionSetUp);
        return conn;
    }

    // Raises for a call that failed: the plain lost-connection message when the connection
    // itself broke, else the server's own message with the statement.
    [[noreturn]] void fail(const PGresult* res, const std::string& shown) {
        // On a broken connection, a transaction that was open becomes lost, so later calls raise
        // until it is rolled back.
        if (PQstatus(conn) == CONNECTION_BAD) {
            transactionLost = transactionOpen;
            transactionOpen = false;
            raiseLost(kConnectionLost);
        }
        raise(errorText(conn, res), shown);
    }

    // The server name of a statement run often enough to keep it prepared; empty otherwise.
    std::string preparedName(const std::string& sql, const std::string& shown) {
        auto it = prepared.find(sql);
        if (it != prepared.end()) return it->second;
        // The counts are dropped all at once when full, which bounds their memory.
        if (usage.size() >= kUsageLimit) usage.clear();
        // The first run of a text executes unprepared and the second prepares it; for example
        // count 1 returns empty and count 2 returns "siq1". Once kCacheLimit statements are
        // prepared, no more are.
        if (++usage[sql] < 2 || prepared.size() >= kCacheLimit) return {};
        std::string name = "siq" + std::to_string(++nextName);
        // Passing no parameter types lets the server infer them from the statement.
        PGresult* res = PQprepare(conn, name.c_str(), sql.c_str(), 0, nullptr);
        if (PQresultStatus(res) != PGRES_COMMAND_OK) {
            const FailedResult failed(res);
            fail(res, shown);
        }
        PQclear(res);
        prepared.emplace(sql, name);
        return name;
    }
};

class PgStatement : public Statement {
  public:
    // Every parameter starts as null, so one never bound is sent as SQL NULL.
    PgStatement(std::shared_ptr<PgSession> session, std::string sql, int params, std::string shown)
        : session_(std::move(session)),
          sql_(std::move(sql)),
          shown_(std::move(shown)),
          values_(static_cast<size_t>(params)),
          isNull_(static_cast<size_t>(params), true) {}
    ~PgStatement() override { PQclear(res_); }

    void bind(int index, const Variant& v) override {
        // Indexes are 1-based, matching the $n marks.
        if (index < 1 || index > static_cast<int>(values_.size()))
            raise("Parameter " + std::to_string(index) + " is out of range", shown_);
        // Binding drops any previous result, so the next step runs again with the new values.
        reset();
        const size_t i = static_cast<size_t>(index - 1);
        isNull_[i] = false;
        switch (v.type()) {
            case VarType::Empty:
            case VarType::Null:
                isNull_[i] = true;
                break;
            case VarType::Bool:
                // Values go as text; the server casts them to whatever type it inferred for the
                // parameter.
                values_[i] = v.toBool() ? "1" : "0";
                break;
            case VarType::Int:
                values_[i] = std::to_string(v.toInt());
                break;
            case VarType::Double: {
                char buf[32];
                // to_chars gives the shortest text that reads back as the same double, independent
                // of locale; for example 0.1 becomes "0.1".
                const auto r = std::to_chars(buf, buf + sizeof buf, v.toDouble());
                values_[i].assign(buf, r.ptr);
                break;
            }
            case VarType::String:
                values_[i] = *v.asString();
                break;
            case VarType::Date:
                values_[i] = dateToIso(v.toDate());
                break;
            case VarType::Object:
                raise("An object cannot be stored in a column", shown_);
        }
    }
    bool step() override {
        if (!res_) execute();
        // The first step executes; row_ starts at -1, so it moves to row 0. A command without rows
        // has 0 tuples and returns false.
        return ++row_ < PQntuples(res_);
    }
    void reset() override {
        PQclear(res_);
        res_ = nullptr;
        row_ = -1;
    }
    // Asking for the shape runs the statement through result().
    int columnCount() const override { return PQnfields(result()); }
    // PostgreSQL gives names in lower case: a name written in the statement comes back as it
    // is written there, as SQLite gives it.
    std::string columnName(int i) const override {
        // Example: for "select Total from Sales" the server names the column "total"; the scan
        // finds the word "Total" of the same length, compared without regard to case, and returns
        // it as written. The first matching word wins.
        std::string name = PQfname(result(), i);
        const std::string_view text(shown_);
        for (size_t at = 0; at < text.size();) {
            while (at < text.size() && !isNameChar(text[at])) ++at;
            const size_t start = at;
            while (at < text.size() && isNameChar(text[at])) ++at;
            if (at - start == name.size() && iequals(text.substr(start, at - start), name))
                return std::string(text.substr(start, at - start));
        }
        return name;
    }
    ColumnKind columnKind(int i) const override { return kindOfType(PQftype(result(), i)); }
    Variant value(int i, ColumnKind kind) const override {
        // Gives Null when there is no current row as well as for SQL NULL.
        if (!res_ || row_ < 0 || row_ >= PQntuples(res_) || PQgetisnull(res_, row_, i))
            return Variant::null();
        const char* p = PQgetvalue(res_, row_, i);
        const std::string_view s(p, static_cast<size_t>(PQgetlength(res_, row_, i)));
        switch (PQftype(res_, i)) {
            case kInt2Oid:
            case kInt4Oid:
            case kInt8Oid: {
                long long v = 0;
                std::from_chars(s.data(), s.data() + s.size(), v);
                // The caller's kind comes from the schema: an integer read for a Decimal column
                // becomes a double.
                if (kind == ColumnKind::Decimal) return Variant(static_cast<double>(v));
                return Variant(v);
            }
            case kBoolOid:
                // Booleans come back as the integers 1 and 0.
                return Variant(static_cast<long long>(s == "t" ? 1 : 0));
            case kNumericOid:
            case kFloat4Oid:
            case kFloat8Oid: {
                double d = 0;
                if (parseNumber(s, d)) return Variant(d);
                // Text that parseNumber rejects is kept as text.
                return Variant(s);
            }
            case kDateOid:
            case kTimestampOid:
            case kTimestampTzOid:
                return dateValue(i, s);
            default:
                // A column with no source table is an expression; if its text looks like a
                // timestamp it is turned into a date as well.
                if (PQftable(res_, i) == InvalidOid && isTimestampText(s)) return dateValue(i, s);
                return Variant(s);
        }
    }
    bool returnsRows() const override { return PQnfields(result()) > 0; }
    const std::string& text() const override { return shown_; }

  private:
    static bool isNameChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    const PGresult* result() const {
        // Shape queries are const but can only be answered after the statement has run.
        if (!res_) const_cast<PgStatement*>(this)->execute();  // the shape is known once run
        return res_;
    }

    void execute() {
        // live() may reconnect and empty the prepared map, so it runs before preparedName is
        // asked.
        PGconn* conn = session_->live(shown_);
        std::vector<const char*> params(values_.size());
        for (size_t i = 0; i < values_.size(); ++i)
            params[i] = isNull_[i] ? nullptr : values_[i].c_str();
        const int n = static_cast<int>(params.size());
        // The pinned clock is sent before the statement so that siq_clock() sees the current
        // value.
        session_->followClock(shown_);
        const std::string name = session_->preparedName(sql_, shown_);
        res_ =
            name.empty()
                ? PQexecParams(conn, sql_.c_str(), n, nullptr, params.data(), nullptr, nullptr, 0)
                : PQexecPrepared(conn, name.c_str(), n, params.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(res_);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const FailedResult failed(res_);
            // res_ is cleared before fail throws, so the guard above is the only owner of the
            // failed result and the destructor does not clear it again.
            res_ = nullptr;
            row_ = -1;
            session_->fail(failed.res, shown_);
        }
        row_ = -1;
        const char* tuples = PQcmdTuples(res_);
        // Commands that report no count give an empty tag, which counts as 0.
        session_->changes = tuples && *tuples ? std::atol(tuples) : 0;
    }

    Variant dateValue(int i, std::string_view s) const {
        // runs of rows often share a date: keep the last one read per column
        if (lastDates_.size() <= static_cast<size_t>(i))
            lastDates_.resize(static_cast<size_t>(i) + 1);
        LastDate& last = lastDates_[static_cast<size_t>(i)];
        // The cache compares the full text, fractional seconds included, before reusing a date.
        if (last.valid && last.text == s) return Variant(last.date);
        Date d;
        // Only the first 19 characters, date and time to the second, are parsed; fractions and
        // zone are dropped. Unparseable text is returned as text and not cached.
        if (!parseDate(s.substr(0, 19), d)) return Variant(s);
        last = {true, std::string(s), d};
        return Variant(d);
    }

    struct LastDate {
        bool valid = false;
        std::string text;
        Date date;
    };
    std::shared_ptr<PgSession> session_;
    std::string sql_;
    std::string shown_;
    std::vector<std::string> values_;
    std::vector<bool> isNull_;
    PGresult* res_ = nullptr;
    int row_ = -1;
    mutable std::vector<LastDate> lastDates_;
};

// Raised when an update by ctid matches no row, for example after another session changed or
// deleted it.
[[noreturn]] void rowNotFound(const std::string& statement) {
    raise(
        "Row cannot be located for updating. Some values may have been changed since it was "
        "last read.",
        statement);
}

// The row's ctid is its identity; the integer key comes back from the insert itself.
class PgInserter : public RowInserter {
  public:
    PgInserter(std::unique_ptr<Statement> st, bool withKey)
        : st_(std::move(st)), withKey_(withKey) {}
    // Values are bound in order; the single step runs the insert, whose row gives the ctid in
    // column 0 and the key, when asked for, in column 1.
    InsertedRow insert(std::span<const Variant> values) override {
        for (size_t i = 0; i < values.size(); ++i) st_->bind(static_cast<int>(i + 1), values[i]);
        st_->step();
        InsertedRow made{st_->value(0, ColumnKind::Plain),
                         withKey_ ? st_->value(1, ColumnKind::Plain) : Variant()};
        // The reset lets the next insert execute afresh with its own values.
        st_->reset();
        return made;
    }

  private:
    std::unique_ptr<Statement> st_;
    bool withKey_;
};

class PostgresBackend : public Backend {
  public:
    explicit PostgresBackend(const std::string& conninfo) {
        session_->conn = PQconnectdb(conninfo.c_str());
        if (PQstatus(session_->conn) != CONNECTION_OK) {
            // The message is read before close() frees the connection it comes from.
            const std::string msg = errorText(session_->conn, nullptr);
            close();
            raise(msg, "connecting to the database server");
        }
        PQsetNoticeProcessor(
            session_->conn, [](void*, const char*) {}, nullptr);
        exec(kSessionSetUp);
        installFunctions();
    }
    ~PostgresBackend() override { close(); }

    std::unique_ptr<Statement> prepare(const std::string& tsql) override {
        // schema() runs first, so a stale schema reloads and empties the translation cache before
        // the lookup.
        const SchemaInfo& info = schema();
        auto it = translations_.find(tsql);
        if (it == translations_.end()) {
            int params = 0;
            std::string sql = numberedMarks(translateTsql(tsql, info, Dialect::Postgres), params);
            // The whole translation cache is emptied when full, not trimmed.
            if (translations_.size() >= kCacheLimit) translations_.clear();
            it = translations_.emplace(tsql, Translated{std::move(sql), params}).first;
        }
        // Checked on every prepare, cached or not, so each run of a create, alter or drop marks
        // the schema stale.
        noteSchemaChange(it->second.sql);
        // The caller's T-SQL is kept as the shown text, so errors and column-name case refer to
        // what the caller wrote.
        return std::make_unique<PgStatement>(session_, it->second.sql, it->second.params, tsql);
    }

    std::unique_ptr<Statement> prepareNative(const std::string& sql,
                                             const std::string& shownAs) override {
        int params = 0;
        std::string numbered = numberedMarks(sql, params);
        noteSchemaChange(numbered);
        return std::make_unique<PgStatement>(session_, std::move(numbered), params, shownAs);
    }

    long changes() const override { return session_->changes; }

    std::optional<KeyedRows> openKeyed(const std::string& source) override {
        std::string table, rest;
        // Only a select from a single known table that is not a view gets keyed rows; anything
        // else gives nullopt.
        if (!singleTableSelect(source, table, rest) || !schema().tableColumns(table) ||
            schema_.isView(table))
            return std::nullopt;
        // The ctid, selected as siq_rowid, is each row's identity for updateRow.
        return KeyedRows{prepare("select *, ctid as siq_rowid from [" + table + "]" + rest), table};
    }

    std::unique_ptr<RowInserter> prepareInsert(const std::string& table,
                                               const std::vector<std::string>& columns) override {
        std::string cols, marks, key;
        for (const std::string& c : columns) {
            // Names are lowercased to match how PostgreSQL folds unquoted names.
            cols += (cols.empty() ? "" : ", ") + sqlName(lowerAscii(c));
            marks += marks.empty() ? "?" : ", ?";
        }
        if (const auto* info = schema().tableColumns(table))
            for (const ColumnInfo& c : *info)
                if (c.integerKey) key = ", " + sqlName(c.name);
        const std::string target = sqlName(lowerAscii(table));
        // Example: table Sales with columns Qty and Price and key id gives an insert of qty and
        // price with values (?, ?) followed by "returning ctid, id"; with no columns, default
        // values are inserted.
        const std::string sql =
            (cols.empty() ? "insert into " + target + " default values"
                          : "insert into " + target + " (" + cols + ") values (" + marks + ")") +
            " returning ctid" + key;
        // The insert is already PostgreSQL text, so it skips the T-SQL translation and is shown as
        // itself in errors.
        return std::make_unique<PgInserter>(prepareNative(sql, sql), !key.empty());
    }

    Variant updateRow(const std::string& table, const std::vector<std::string>& columns,
                      std::span<const Variant> values, const Variant& identity) override {
        std::string sets;
        for (const std::string& c : columns)
            sets += (sets.empty() ? "" : ", ") + sqlName(lowerAscii(c)) + " = ?";
        const std::string sql = "update " + sqlName(lowerAscii(table)) + " set " + sets +
                                " where ctid = ? returning ctid";
        auto st = prepareNative(sql, sql);
        int n = 0;
        for (const Variant& v : values) st->bind(++n, v);
        st->bind(++n, identity);
        // No returned row means the ctid no longer names a row.
        if (!st->step()) rowNotFound(sql);
        return st->value(0, ColumnKind::Plain);
    }

    void begin() override {
        // With `beginning` true, a lost transaction is given up and the connection is reopened.
        session_->live(kBeginWrite, true);
        try {
            exec(kBeginWrite);
        } catch (const AutomationError& e) {
            // A connection the server dropped while idle (a restart) is only found out now:
            // nothing of the transaction was sent, so it begins again on a new connection.
            if (e.description() != kConnectionLost) {
                abandonFailedBegin();
                throw;
            }
            session_->live(kBeginWrite, true);
            try {
                exec(kBeginWrite);
            } catch (const AutomationError&) {
                abandonFailedBegin();
                throw;
            }
        }
        // Set only after the lock is held.
        session_->transactionOpen = true;
    }
    void commit() override {
        // Marked before the commit, so that a clock sent inside the transaction is sent again even
        // if the commit raises.
        session_->transactionEnded();
        try {
            exec("commit");
        } catch (const AutomationError& e) {
            if (e.description() != kConnectionLost) throw;
            // fail() marked the transaction lost; nothing is left to roll back, since the server
            // has either stored it or dropped it.
            session_->transactionLost = false;  // nothing is left to roll back
            raiseLost(kCommitUnknown);
        }
        session_->transactionOpen = false;
    }
    void rollback() override {
        session_->transactionEnded();
        session_->transactionOpen = false;
        // fail() set this when the connection broke inside the transaction.
        if (session_->transactionLost) {  // the server rolled it back when the connection broke
            session_->transactionLost = false;
            return;
        }
        exec("rollback");
    }
    // A begin whose lock was refused leaves no transaction behind on a connection still open.
    void abandonFailedBegin() {
        PGconn* conn = session_->conn;
        // The begin is one string of two statements: "begin" may succeed while the lock fails,
        // leaving an aborted transaction that this rollback ends. Its result is ignored.
        if (conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) != PQTRANS_IDLE)
            PQclear(PQexec(conn, "rollback"));
        session_->transactionLost = false;
    }

    // A connection that broke is in no transaction but the lost one, until it is rolled back.
    bool inTransaction() const override {
        // A lost transaction counts as open, so BeginTrans refuses and RollbackTrans is allowed.
        if (session_->transactionLost) return true;
        if (!session_->conn || PQstatus(session_->conn) != CONNECTION_OK) return false;
        const PGTransactionStatusType state = PQtransactionStatus(session_->conn);
        // An aborted transaction still counts: the caller must roll it back.
        return state == PQTRANS_INTRANS || state == PQTRANS_INERROR || state == PQTRANS_ACTIVE;
    }

    const SchemaInfo& schema() override {
        if (schemaStale_) {
            // live() may reconnect before the schema is read.
            schema_.load(session_->live("reading the schema"));
            schemaStale_ = false;
            // Translations depend on the schema, so they are dropped together with it.
            translations_.clear();
        }
        return schema_;
    }

    // The session itself stays, shared with statements; they then find conn null and raise
    // "closed".
    void close() override {
        if (!session_->conn) return;
        PQfinish(session_->conn);
        session_->conn = nullptr;
    }

  private:
    struct Translated {
        std::string sql;
        int params = 0;
    };

    PGconn* connection() {
        // Gives the raw connection without reconnecting; installFunctions and noteSchemaChange use
        // it.
        if (!session_->conn) raise("The connection is closed", "");
        return session_->conn;
    }

    void exec(const std::string& sql) {
        // PQexec accepts several statements in one string, which kBeginWrite and installFunctions
        // rely on.
        PGresult* res = PQexec(session_->live(sql), sql.c_str());
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const FailedResult failed(res);
            session_->fail(res, sql);
        }
        PQclear(res);
    }

    // A database made by other means than the demo schema, or before these functions last
    // changed, gets SQL Server's functions (a version function tells which it holds).
    void installFunctions() {
        const std::string sql(postgresFunctionsSql());
        // The version is a hash of the function text, so any change to that text makes the
        // installed functions stale.
        const std::string version = std::to_string(std::hash<std::string>{}(sql));
        PGresult* res = PQexec(connection(),
                               "select 1 from pg_proc p join pg_namespace n on n.oid = "
                               "p.pronamespace where n.nspname = current_schema() and "
                               "p.proname = 'siq_functions_version'");
        // The first query only checks that the version function exists, because calling a missing
        // function would be an error.
        bool current = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) > 0;
        PQclear(res);
        if (current) {
            res = PQexec(connection(), "select siq_functions_version()");
            current = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1 &&
                      version == PQgetvalue(res, 0, 0);
            PQclear(res);
        }
        if (current) return;
        // Installed in one transaction under the advisory lock, so concurrent installers queue;
        // the version function is written in the same transaction, so a failure leaves the old
        // version in place.
        exec(std::string("begin; select pg_advisory_xact_lock(") + kFunctionsLock + "); " + sql +
             "; create or replace function siq_functions_version() returns text language sql "
             "immutable as $$ select '" +
             version + "' $$; commit");
    }

    // After a change of tables, translations made for the old ones are dropped.
    void noteSchemaChange(const std::string& sql) {
        const size_t i = sql.find_first_not_of(" \t\r\n");
        if (i == std::string::npos) return;
        // Only the first six characters after leading whitespace are lowercased, so for example "
        // Create table" gives "create".
        const std::string head = lowerAscii(sql.substr(i, 6));
        if (head != "create" && head.substr(0, 5) != "alter" && head.substr(0, 4) != "drop") return;
        schemaStale_ = true;
        // a kept plan of "select *" cannot change its columns: prepare afresh
        if (!session_->prepared.empty() && PQtransactionStatus(connection()) != PQTRANS_INERROR) {
            exec("deallocate all");
            session_->prepared.clear();
        }
    }

    std::shared_ptr<PgSession> session_ = std::make_shared<PgSession>();
    std::unordered_map<std::string, Translated> translations_;
    PgSchema schema_;
    // Stale from the start, so the first schema() call loads it.
    bool schemaStale_ = true;
};

}  // namespace

bool isPostgresConnection(std::string_view connectionString) {
    const auto starts = [&](std::string_view p) {
        return connectionString.size() > p.size() &&
               iequals(connectionString.substr(0, p.size()), p);
    };
    if (starts("postgresql://") || starts("postgres://")) return true;
    // libpq's keyword form: "host=... dbname=..."
    size_t i = 0;
    // Example: in "host = db dbname=x" the scan reads "host", skips spaces and finds '='; a path
    // such as "shop.db" stops at '.' and is not a keyword string.
    while (i < connectionString.size() &&
           (std::isalpha(static_cast<unsigned char>(connectionString[i])) ||
            connectionString[i] == '_'))
        ++i;
    while (i < connectionString.size() && connectionString[i] == ' ') ++i;
    return i > 0 && i < connectionString.size() && connectionString[i] == '=';
}

std::unique_ptr<Backend> openPostgresBackend(const std::string& connectionString) {
    return std::make_unique<PostgresBackend>(connectionString);
}

// A value of libpq's keyword form: quoted, with \ before each quote and backslash.
static std::string conninfoValue(std::string_view raw) {
    std::string value = "'";
    for (char c : raw) {
        // Example: O'Brien becomes 'O\'Brien'.
        if (c == '\\' || c == '\'') value += '\\';
        value += c;
    }
    return value + "'";
}

// The connection string's keywords and values, as libpq reads either form.
static std::vector<std::pair<std::string, std::string>> conninfoOptions(
    const std::string& connectionString) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connectionString.c_str(), &error);
    if (!options) {
        // libpq leaves the error null when it ran out of memory.
        const std::string msg = error ? error : "out of memory";
        PQfreemem(error);
        raise(msg, "reading the connection string");
    }
    std::vector<std::pair<std::string, std::string>> out;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val) out.emplace_back(o->keyword, o->val);
    PQconninfoFree(options);
    return out;
}

std::string postgresConnectionWithoutPassword(const std::string& connectionString) {
    std::string out;
    // The result is always in keyword form, whatever form came in, with every value quoted and the
    // password left out.
    for (const auto& [keyword, value] : conninfoOptions(connectionString))
        if (keyword != "password")
            out += (out.empty() ? "" : " ") + keyword + "=" + conninfoValue(value);
    return out;
}

bool samePostgresDatabase(const std::string& a, const std::string& b) {
    const auto identity = [](const std::string& s) {
        std::vector<std::pair<std::string, std::string>> kept;
        for (auto& option : conninfoOptions(s))
            if (option.first == "host" || option.first == "hostaddr" || option.first == "port" ||
                option.first == "dbname" || option.first == "user")
                kept.push_back(std::move(option));
        return kept;
    };
    try {
        // A string that libpq cannot parse names no database that equals another.
        return identity(a) == identity(b);
    } catch (const AutomationError&) {
        return false;
    }
}

std::string postgresDatabaseUrl(const std::string& server, const std::string& name) {
    const size_t scheme = server.find("://");
    // For the keyword form the name is appended as a quoted dbname value.
    if (scheme == std::string::npos) return server + " dbname=" + conninfoValue(name);
    std::string encoded;
    for (unsigned char c : name) {
        static const char* hex = "0123456789ABCDEF";
        // Other bytes are percent-encoded; for example a space becomes %20.
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.')
            encoded += static_cast<char>(c);
        else
            encoded += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    const size_t pathAt = server.find_first_of("/?", scheme + 3);
    if (pathAt == std::string::npos) return server + "/" + encoded;
    const size_t query = server.find('?', pathAt);
    return server.substr(0, pathAt) + "/" + encoded +
           (query == std::string::npos ? std::string() : server.substr(query));
}

namespace {

// Runs one statement on a connection of its own, outside any transaction, as creating or dropping
// a database needs; the connection is always finished before an error is raised.
void onServer(const std::string& server, const std::string& sql) {
    PGconn* conn = PQconnectdb(server.c_str());
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    // On a failed connect no statement is sent and the message comes from the connection.
    PGresult* res = PQstatus(conn) == CONNECTION_OK ? PQexec(conn, sql.c_str()) : nullptr;
    const bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
    const std::string msg = ok ? std::string() : errorText(conn, res);
    PQclear(res);
    PQfinish(conn);
    if (!ok) raise(msg, sql);
}

}  // namespace

void createPostgresDatabase(const std::string& server, const std::string& name,
                            const std::string& templateName) {
    onServer(server, "create database " + sqlName(name) +
                         (templateName.empty() ? "" : " template " + sqlName(templateName)));
}

void renamePostgresDatabase(const std::string& server, const std::string& from,
                            const std::string& to) {
    onServer(server, "alter database " + sqlName(from) + " rename to " + sqlName(to));
}

void dropPostgresDatabase(const std::string& server, const std::string& name) {
    // "if exists" makes dropping a missing database succeed, and "force" ends other sessions on it
    // first.
    onServer(server, "drop database if exists " + sqlName(name) + " with (force)");
}

}  // namespace siq::ado
