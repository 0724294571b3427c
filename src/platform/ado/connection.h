#pragma once
// A database connection that takes T-SQL text, as the screens send it.
//
// Errors are AutomationError, numbered as ADO numbers them. Every call that reaches the
// database may also raise the database's own message followed by " [in: <statement>]", and,
// when the file failed or the server went away, the plain "The connection to the database was
// lost. Nothing was saved; press OK again when the server is back." (the next call opens the
// connection again; a transaction cut off by the loss still counts until RollbackTrans).
//
// Not for use from two threads at once: a connection, its recordsets and their fields belong to
// one thread at a time (the SQLite handle is opened without a mutex of its own). Each till or
// thread opens its own connection.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace siq::ado {

class Backend;
class Command;
class Recordset;
class RowInserter;
class SchemaInfo;
class Statement;

// What a person names with --db: a server connection string stands as it is, anything else is
// the path of a SQLite file.
std::string connectionStringOf(const std::string& database);
// Whether two connection strings name one database: the same SQLite file, or the same
// database, user and server.
bool sameDatabase(const std::string& a, const std::string& b);

class Connection : public siq::DispatchObject {
  public:
    Connection();
    // Rolls back a transaction still open (ignoring a failure to) and closes.
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "sqlite:PATH" (the file made when missing), or a PostgreSQL connection string.
    // Raises: "Operation is not allowed when the object is open." (3705) when open;
    //   "Unknown database in connection string [in: ...]" for any other text; the database's
    //   message when the file or the server cannot be opened. Stays closed on any failure.
    void Open(const std::string& connectionString);
    // Rolls back an open transaction, as the server does on disconnect, then closes.
    // Raises: "Operation is not allowed when the object is closed." (3704) when closed; the
    //   rollback's error, and then the connection stays open.
    void Close();
    int State() const;  // 0 closed, 1 open; never raises
    std::string ConnectionString() const { return connectionString_; }

    // Takes the write lock at once, so concurrent savers serialise (on SQLite in the order they
    // asked, across processes).
    // Raises: 3704 when closed; "A transaction is already active on this connection." when
    //   one is (a lost one included); on SQLite, after the fair wait, "The database is busy:
    //   another till has held it for 10 seconds. Nothing was saved; try again."; the lost
    //   message. After any other failure no transaction is open.
    void BeginTrans();
    // Raises: 3704 when closed; "No transaction is active." (3246) when none is; the lost
    //   message (SQLite: nothing was stored) or, on PostgreSQL when the answer to COMMIT was
    //   lost, "...it may have been stored. Look at the register before entering it again.";
    //   the database's refusal. After a lost COMMIT no transaction is open; after a refusal
    //   inTransaction() says whether the caller must still roll back.
    void CommitTrans();
    // Raises: 3704 when closed; 3246 when no transaction is active; the database's error.
    //   A transaction cut off by a lost connection rolls back without reaching the database.
    void RollbackTrans();
    // Never raises; false when closed.
    bool inTransaction() const;

    // A query gives an open forward-only recordset; any other statement a closed one, with the
    // rows it changed in rowsAffected (-1 for rows and procedures). A call of a registered
    // procedure gives its rows.
    // Gives: a recordset shared with the caller; an open one holds this connection (when it is
    //   owned by a shared_ptr) and reads its rows as it moves, so it is read before the
    //   connection closes.
    // Raises: 3704 when closed; the translator's or the database's message with the statement;
    //   a procedure's own errors; the lost message.
    std::shared_ptr<Recordset> Execute(const std::string& sql, long* rowsAffected = nullptr);

    // The tables and columns of the open database, re-read after a schema change.
    // Gives: a reference owned by the connection, valid until the next call that may change the
    //   schema or the connection closes. Raises: 3704 when closed; the lost message.
    const SchemaInfo& schema();
    // For loading many rows: one statement in the database's own dialect (no T-SQL
    // translation), prepared once, then bound and stepped per row; `shownAs` names it in
    // errors. Gives: a statement owned by the caller, to be dropped before the connection
    // closes. Raises: 3704 when closed; the database's message when it cannot be prepared.
    std::unique_ptr<Statement> prepareNative(const std::string& sql, const std::string& shownAs);
    // Rows of `columns` added to `table` through one prepared insert. Gives: an inserter owned
    // by the caller, to be dropped before the connection closes. Raises as prepareNative.
    std::unique_ptr<RowInserter> prepareInsert(const std::string& table,
                                               const std::vector<std::string>& columns);

    // Puts a backend that forwards to the open one in its place (tests wrap it to fail a
    // chosen write). The wrapper owns the backend it is given. Raises 3704 when not open.
    void wrapBackend(const std::function<std::unique_ptr<Backend>(std::unique_ptr<Backend>)>& wrap);

  private:
    // Recordsets and commands run their statements on the backend itself.
    friend class Command;
    friend class Recordset;
    // Raises 3704 when the connection is not open.
    Backend& backend();
    void registerMembers();

    std::string connectionString_;
    std::unique_ptr<Backend> backend_;
};

}  // namespace siq::ado
