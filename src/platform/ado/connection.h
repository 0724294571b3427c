#pragma once
// A database connection that takes T-SQL text, as the screens send it.
#include <functional>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"

namespace siq::ado {

class Backend;
class Recordset;

// What a person names with --db: a server connection string stands as it is, anything else is
// the path of a SQLite file.
std::string connectionStringOf(const std::string& database);
// Whether two connection strings name one database: the same SQLite file, or the same
// database, user and server.
bool sameDatabase(const std::string& a, const std::string& b);

class Connection : public siq::DispatchObject {
  public:
    Connection();
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "sqlite:PATH", or a PostgreSQL connection string. Raises when the text names no known backend
    // or the file cannot be opened.
    void Open(const std::string& connectionString);
    void Close();
    int State() const;  // 0 closed, 1 open
    std::string ConnectionString() const { return connectionString_; }

    // BeginTrans takes the write lock at once, so concurrent savers serialise.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const;

    // A query gives an open forward-only recordset; any other statement a closed one, with the
    // rows it changed in rowsAffected. A call of a registered procedure gives its rows.
    std::shared_ptr<Recordset> Execute(const std::string& sql, long* rowsAffected = nullptr);

    // For the data-access classes of this folder: raises when the connection is not open.
    Backend& backend();
    // Puts a backend that forwards to the open one in its place (tests wrap it to fail a
    // chosen write). The wrapper owns the backend it is given. Raises when not open.
    void wrapBackend(const std::function<std::unique_ptr<Backend>(std::unique_ptr<Backend>)>& wrap);

  private:
    void registerMembers();

    std::string connectionString_;
    std::unique_ptr<Backend> backend_;
};

}  // namespace siq::ado
