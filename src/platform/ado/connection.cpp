/*
 * Keeps one owned Backend, which is null exactly while the connection is closed. Open creates it
 * through openBackend; Close and the destructor roll back any open transaction before closing it.
 * Every call that reaches the database goes through backend(), which raises 3704 when there is
 * none. Execute sends procedure-call text to runProcedure and any other text to the backend's
 * prepare; a query's statement is handed to a Recordset, and any other statement is stepped to its
 * end. registerMembers gives automation hosts the same operations by name.
 */
#include "platform/ado/connection.h"

#include <cassert>
#include <filesystem>

#include "platform/ado/ado_internal.h"
#include "platform/ado/ado_types.h"
#include "platform/ado/backend.h"
#include "platform/ado/postgres_backend.h"
#include "platform/ado/procedure_call.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {

constexpr int32_t kObjectClosed = static_cast<int32_t>(0x800A0E78);  // 3704
constexpr int32_t kObjectOpen = static_cast<int32_t>(0x800A0E79);    // 3705
constexpr int32_t kNoTransaction = static_cast<int32_t>(0x800A0CAE);

// Every error raised from this file carries kErrorSource, so hosts see a single source whatever
// the number.
[[noreturn]] void raise(int32_t number, const std::string& message) {
    throw AutomationError(number, kErrorSource, message);
}

}  // namespace

// Example: "shop.db" becomes "sqlite:shop.db", while "host=db dbname=sales" is returned unchanged
// because isPostgresConnection accepts its keyword form.
std::string connectionStringOf(const std::string& database) {
    return isPostgresConnection(database) ? database : "sqlite:" + database;
}

// A server string never names the same database as a SQLite one: if either side is a server
// string, both must be, and they are then compared by their keywords.
bool sameDatabase(const std::string& a, const std::string& b) {
    if (isPostgresConnection(a) || isPostgresConnection(b))
        return isPostgresConnection(a) && isPostgresConnection(b) && samePostgresDatabase(a, b);
    const auto fileA = sqliteFileOf(a), fileB = sqliteFileOf(b);
    // Text that sqliteFileOf does not recognise matches nothing, not even identical text.
    if (!fileA || !fileB) return false;
    std::error_code ec;
    const auto path = [&](const std::string& file) {
        // weakly_canonical resolves the parts of the path that exist, so "data/../shop.db" and
        // "shop.db" compare equal from the same working directory.
        return std::filesystem::weakly_canonical(file, ec);
    };
    return path(*fileA) == path(*fileB) && !ec;
}

Connection::Connection() : DispatchObject("ADODB.Connection") {
    // The members are registered in the constructor, so the dispatch names exist before any host
    // can call.
    registerMembers();
}

Connection::~Connection() {
    if (backend_) {
        // A destructor must not throw: a failed rollback is swallowed so that close below still
        // runs.
        try {
            if (backend_->inTransaction()) backend_->rollback();
        } catch (const AutomationError&) {
        }
        backend_->close();
    }
}

void Connection::Open(const std::string& connectionString) {
    // Refusing a second Open keeps the current backend, and any transaction on it, from being
    // dropped silently.
    if (backend_) raise(kObjectOpen, "Operation is not allowed when the object is open.");
    // backend_ is assigned only after openBackend returns, so a throw leaves the connection closed
    // and connectionString_ unchanged.
    backend_ = openBackend(connectionString);
    connectionString_ = connectionString;
}

void Connection::Close() {
    if (!backend_) raise(kObjectClosed, "Operation is not allowed when the object is closed.");
    // If the rollback raises, close and reset are skipped, so backend_ is kept and State stays
    // open.
    if (backend_->inTransaction()) backend_->rollback();  // as the server does on disconnect
    backend_->close();
    backend_.reset();
}

int Connection::State() const {
    return backend_ ? adStateOpen : adStateClosed;
}

// This is the single gate used by every database call below, so each of them raises 3704 in the
// same way when closed.
Backend& Connection::backend() {
    if (!backend_) raise(kObjectClosed, "Operation is not allowed when the object is closed.");
    return *backend_;
}

const SchemaInfo& Connection::schema() {
    return backend().schema();
}

std::unique_ptr<Statement> Connection::prepareNative(const std::string& sql,
                                                     const std::string& shownAs) {
    return backend().prepareNative(sql, shownAs);
}

std::unique_ptr<RowInserter> Connection::prepareInsert(const std::string& table,
                                                       const std::vector<std::string>& columns) {
    return backend().prepareInsert(table, columns);
}

void Connection::wrapBackend(
    const std::function<std::unique_ptr<Backend>(std::unique_ptr<Backend>)>& wrap) {
    if (!backend_) raise(kObjectClosed, "Operation is not allowed when the object is closed.");
    // The wrapper takes ownership of the old backend; the assert only checks, in debug builds,
    // that it hands back a non-null replacement.
    backend_ = wrap(std::move(backend_));
    assert(backend_);  // an open connection always has its backend
}

void Connection::BeginTrans() {
    Backend& b = backend();
    // Checked here so that a nested BeginTrans gets this message rather than whatever the backend
    // would report.
    if (b.inTransaction())
        raise(kProviderError, "A transaction is already active on this connection.");
    b.begin();
}

void Connection::CommitTrans() {
    Backend& b = backend();
    if (!b.inTransaction()) raise(kNoTransaction, "No transaction is active.");
    b.commit();
}

void Connection::RollbackTrans() {
    Backend& b = backend();
    if (!b.inTransaction()) raise(kNoTransaction, "No transaction is active.");
    b.rollback();
}

bool Connection::inTransaction() const {
    return backend_ && backend_->inTransaction();
}

std::shared_ptr<Recordset> Connection::Execute(const std::string& sql, long* rowsAffected) {
    Backend& b = backend();
    // self is null when the Connection is not owned by a shared_ptr; the recordset then holds no
    // owning reference to it.
    auto self = std::static_pointer_cast<Connection>(weak_from_this().lock());
    // Procedure calls are recognised in the raw text and run through runProcedure instead of the
    // backend's prepare; their affected count is always -1.
    if (auto call = parseProcedureCall(sql)) {
        ProcedureResult r = runProcedure(*this, call->name, call->args);
        if (rowsAffected) *rowsAffected = -1;
        // A procedure that returned no rows still gives a non-null, closed Recordset.
        return r.rows ? r.rows : std::make_shared<Recordset>();
    }
    std::unique_ptr<Statement> st = b.prepare(sql);
    auto rs = std::make_shared<Recordset>();
    // Asking whether a statement returns rows may already run it: the PostgreSQL statement
    // executes to learn its result shape.
    if (st->returnsRows()) {
        if (rowsAffected) *rowsAffected = -1;
        rs->openStatement(std::move(st), sql, self);
        return rs;
    }
    // Stepping to the end runs the whole statement before changes() is read.
    while (st->step()) {
    }
    // changes() is read right after the statement, before any other call can replace it.
    if (rowsAffected) *rowsAffected = b.changes();
    return rs;
}

void Connection::registerMembers() {
    addMethod("Open", [this](std::span<Variant> a) {
        // With no argument, Open uses the ConnectionString property, so a host can set that first
        // and then call Open().
        Open(a.empty() ? connectionString_ : a[0].toString());
        return Variant();
    });
    addMethod("Close", [this](std::span<Variant>) {
        Close();
        return Variant();
    });
    addProperty("State", [this] { return Variant(State()); });
    addProperty(
        "ConnectionString", [this] { return Variant(connectionString_); },
        [this](const Variant& v) { connectionString_ = v.toString(); });
    addMethod("BeginTrans", [this](std::span<Variant>) {
        BeginTrans();
        // BeginTrans gives 1 to the host, while CommitTrans and RollbackTrans give Empty.
        return Variant(1);
    });
    addMethod("CommitTrans", [this](std::span<Variant>) {
        CommitTrans();
        return Variant();
    });
    addMethod("RollbackTrans", [this](std::span<Variant>) {
        RollbackTrans();
        return Variant();
    });
    addMethod("Execute", [this](std::span<Variant> a) {
        // The statement text is required; a second argument, when given, receives the affected
        // count below.
        if (a.empty()) raise(err::BadParamCount, "Argument not optional");
        long affected = 0;
        auto rs = Execute(a[0].toString(), &affected);
        // The count is written back into the argument span, where a by-reference argument of the
        // host sees it.
        if (a.size() > 1) a[1] = Variant(affected);
        return Variant(rs);
    });
}

}  // namespace siq::ado
