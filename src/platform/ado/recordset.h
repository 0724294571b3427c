#pragma once
// Rows of a query: streamed forward-only, or held in memory (keyset/static) and updatable when
// opened over "select * from <table> where ...".
//
// Errors are AutomationError with ADO's numbers: 3704 "Operation is not allowed when the
// object is closed.", 3021 "Either BOF or EOF is True, or the current record has been
// deleted. ..." (no current row), 3265 "Item cannot be found in the collection ..." (no such
// field), 3251 "Current Recordset does not support updating." (read-only rows); and the
// database's message with the statement when reading or writing rows fails.
// A recordset is used on its connection's thread only (see connection.h).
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

    // Rows computed in memory (a database procedure's answer); static, read-only. Never raises.
    static std::shared_ptr<Recordset> fromRows(std::vector<std::string> columns,
                                               std::vector<std::vector<Variant>> rows);

    // Runs `source` (T-SQL or a registered procedure's call) on `conn`, which the recordset
    // then holds. Rows are updatable with a lock other than read-only over a single table.
    // Raises: 3705 "Operation is not allowed when the object is open." when open; 3704 when
    //   `conn` is missing or closed; "The procedure returned no rows" for a procedure without
    //   them; and the statement's own errors (translation, the database, the lost connection).
    //   A statement that gives no rows is run and the recordset stays closed, raising nothing.
    void Open(const std::string& source, std::shared_ptr<Connection> conn,
              CursorType cursor = adOpenForwardOnly, LockType lock = adLockReadOnly);
    // Raises: 3704 when closed; "Operation is not allowed while a row is being edited: call
    //   Update or CancelUpdate" when a row is pending (batch updates excepted). Fields held
    //   from before raise 3704 from then on.
    void Close();
    int State() const;  // 0 closed, 1 open; never raises

    // Raise 3704 when closed.
    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;  // -1 for a forward-only cursor
    int FieldCount() const;    // 0 when closed; never raises
    // Both write pending rows first (batch updates excepted) and raise what writing raises.
    // MoveFirst on a forward-only cursor runs its query again. Raise 3704 when closed;
    // MoveNext 3021 past the last row; reading the next row may raise the database's error.
    void MoveFirst();
    void MoveNext();

    // Gives: a field owned by the recordset, valid while it stays open (hold it through
    // shared_from_this to outlive that: it then raises 3704). Raises: 3704 when closed; 3265
    // for an index out of range or a name no column has.
    Field& Fields(int index);
    Field& Fields(std::string_view name);  // any letter case
    // The current row's value. Raises as Fields, and 3021 when there is no current row.
    Variant operator[](std::string_view name) { return Fields(name).Value(); }
    Variant operator[](int index);
    // The current row's cell without a Variant, while reading forward; Other otherwise (read
    // it through operator[]). Never raises.
    CellPeek peek(int index) const;

    // Updates: AddNew starts a row whose assigned fields become an INSERT; assigning a field of
    // an opened row changes that row. Update writes the current row, UpdateBatch every pending
    // one (inside the connection's transaction when one is open, else in one of their own
    // when there are several). All raise 3704 when closed and 3251 on read-only rows; writing
    // raises the database's error or "Row cannot be located for updating. ..." when another
    // till removed the row, and the rows stay pending.
    void AddNew();
    void Update();
    void UpdateBatch();
    void CancelUpdate();

  private:
    // Fields read and write the current row; the connection and commands open recordsets
    // over statements they prepared.
    friend class Command;
    friend class Connection;
    friend class Field;
    Variant valueAt(int index) const;
    void setValueAt(int index, Variant value);
    void openStatement(std::unique_ptr<Statement> stmt, std::string source,
                       std::shared_ptr<Connection> conn);

    void addMembers() override;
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
