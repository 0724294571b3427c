#pragma once
// Rows of a query: streamed forward-only, or held in memory (keyset/static) and updatable when
// opened over "select * from <table> where ...".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/ado_types.h"
#include "platform/ado/backend.h"
#include "platform/ado/field.h"
#include "platform/automation/dispatch.h"

namespace siq::ado {

class Connection;
struct RecordsetRows;

class Recordset : public siq::DispatchObject {
  public:
    Recordset();
    ~Recordset() override;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Rows computed in memory (a database procedure's answer); static, read-only.
    static std::shared_ptr<Recordset> fromRows(std::vector<std::string> columns,
                                               std::vector<std::vector<Variant>> rows);

    void Open(const std::string& source, std::shared_ptr<Connection> conn,
              CursorType cursor = adOpenForwardOnly, LockType lock = adLockReadOnly);
    void Close();
    int State() const;

    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;  // -1 for a forward-only cursor
    int FieldCount() const;
    void MoveFirst();
    void MoveNext();

    Field& Fields(int index);
    Field& Fields(std::string_view name);  // any letter case
    Variant operator[](std::string_view name) { return Fields(name).Value(); }
    Variant operator[](int index);

    // Updates: AddNew starts a row whose assigned fields become an INSERT; assigning a field of
    // an opened row changes that row. Update writes the current row, UpdateBatch every pending
    // one (inside the connection's transaction when one is open).
    void AddNew();
    void Update();
    void UpdateBatch();
    void CancelUpdate();

    // For Field and the connection.
    Variant valueAt(int index) const;
    void setValueAt(int index, Variant value);
    void openStatement(std::unique_ptr<Statement> stmt, std::string source,
                       std::shared_ptr<Connection> conn);

  private:
    void registerMembers();
    void requireOpen() const;
    void requireCurrentRow() const;
    void requireUpdatable() const;
    void buildFields(std::vector<std::string> names);
    void detachFields();
    void flushPending();
    void writeRow(size_t at);
    void materialize(bool hasIdentity);
    [[noreturn]] void fail(const std::string& message) const;

    std::shared_ptr<Connection> conn_;
    std::string source_;
    CursorType cursor_ = adOpenForwardOnly;
    LockType lock_ = adLockReadOnly;
    bool open_ = false;
    std::vector<std::shared_ptr<Field>> fields_;
    std::unique_ptr<Statement> stream_;  // forward-only reading
    bool streamAtRow_ = false;
    long streamRowsSeen_ = 0;
    std::vector<ColumnKind> kinds_;
    std::unique_ptr<RecordsetRows> rows_;  // rows held in memory
};

}  // namespace siq::ado
