#pragma once
// The narrow interface a database backend offers the data-access classes. Statements reaching
// it are already in the backend's own dialect.
//
// Errors are AutomationError (the provider's number, source "siq.ado"): the database's message
// followed by " [in: <statement>]", or, when the SQLite file failed or the server went away,
// the plain "The connection to the database was lost. Nothing was saved; press OK again when
// the server is back." A backend, its statements and its inserters are used from one thread at
// a time (one backend per connection, one connection per thread); statements and inserters are
// dropped before their backend closes.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/automation/variant.h"

namespace siq::ado {

// How a result column's value is read: as stored, as a date, or as a decimal (double).
enum class ColumnKind { Plain, Date, Decimal };

// The text an expression giving the server time (getdate(), CURRENT_TIMESTAMP, strftime) has:
// such a column of no table reads as a date on either backend.
inline bool isTimestampText(std::string_view s) {
    return s.size() == 19 && s[4] == '-' && s[10] == ' ' && s[13] == ':';
}

struct ColumnInfo {
    std::string name;
    std::string declaredType;
    bool integerKey = false;  // the row's own id (filled in by the database when left unset)
};

class SchemaInfo {
  public:
    virtual ~SchemaInfo() = default;
    // Looked up by bare column name in any table or view (names are unique across the schema).
    virtual bool isDateColumn(std::string_view column) const = 0;
    // The declared scale of a decimal/numeric column; -1 when the column is not one.
    virtual int decimalScale(std::string_view column) const = 0;
    virtual const std::vector<ColumnInfo>* tableColumns(std::string_view table) const = 0;
    // Every table or view with the column keeps it as text (the embedded database turns a
    // number written there into text); false for a column it does not know.
    virtual bool isTextColumn(std::string_view /*column*/) const { return false; }
};

// The columns of every table and view, as a backend reads them from its catalogue.
class SchemaColumns : public SchemaInfo {
  public:
    bool isDateColumn(std::string_view column) const override;
    int decimalScale(std::string_view column) const override;
    const std::vector<ColumnInfo>* tableColumns(std::string_view table) const override;
    bool isTextColumn(std::string_view column) const override;

  protected:
    void clear();
    // date: the column holds dates; scale: its decimal scale, -1 when it is no decimal.
    void addColumn(std::string_view table, ColumnInfo column, bool date, int scale);

  private:
    struct Column {
        bool date = false;
        int scale = -1;
        bool text = true;  // until a table declares it otherwise
    };
    std::unordered_map<std::string, std::vector<ColumnInfo>> tables_;
    std::unordered_map<std::string, Column> columns_;
};

// A cell of the current row as value() would give it, read without a Variant where that is
// cheap. Other: read value(); its stored text, when it has one, is in `text` all the same, so
// a reader can tell a cell stored like the row before's.
struct CellPeek {
    enum class Is { Other, Null, Integer, Real, Text };
    Is is = Is::Other;
    int64_t integer = 0;
    double real = 0;
    std::string_view text;  // valid until the next step
};

// The text the cell's value would give, where the peek alone tells it: false for Other and
// Real, whose text comes from their value.
inline bool peekedText(const CellPeek& cell, std::string& out) {
    switch (cell.is) {
        case CellPeek::Is::Null:
            out.clear();
            return true;
        case CellPeek::Is::Text:
            out.assign(cell.text);
            return true;
        case CellPeek::Is::Integer:
            out = std::to_string(cell.integer);
            return true;
        default:
            return false;
    }
}

// Owned by whoever prepared it.
class Statement {
  public:
    virtual ~Statement() = default;
    // 1-based. Raises "An object cannot be stored in a column" for an object, and for an index
    // the statement has no mark for.
    virtual void bind(int index, const Variant& value) = 0;
    // True while a row is ready. Raises the database's error, the lost message, or (SQLite,
    // with a statement time limit set) the stopped-statement message; the statement can then
    // be reset and run again.
    virtual bool step() = 0;
    virtual void reset() = 0;  // never raises
    // The column calls may run the statement where a backend learns its columns only from
    // running it (PostgreSQL), and then raise as step.
    virtual int columnCount() const = 0;
    virtual std::string columnName(int index) const = 0;
    virtual ColumnKind columnKind(int index) const = 0;
    virtual Variant value(int index, ColumnKind kind) const = 0;
    // For forward reading at speed; a backend without a cheap way says Other.
    virtual CellPeek peek(int /*index*/, ColumnKind /*kind*/) const { return {}; }
    virtual bool returnsRows() const = 0;
    virtual const std::string& text() const = 0;  // as the caller sent it, for messages
};

// Rows of "select * from <table> [where ...]" that can be written back: the table's columns,
// then one more column holding each row's identity (what updateRow finds the row by).
struct KeyedRows {
    std::unique_ptr<Statement> rows;
    std::string table;
};

struct InsertedRow {
    Variant identity;
    Variant key;  // the integer key the database gave the row; Empty when the table has none
};

// Owned by whoever prepared it.
class RowInserter {
  public:
    virtual ~RowInserter() = default;
    // One value per column given to prepareInsert. Raises as Statement::step.
    virtual InsertedRow insert(std::span<const Variant> values) = 0;
};

// Made by the connection (one per open connection) and owned by it.
class Backend {
  public:
    virtual ~Backend() = default;  // closes
    // A statement in T-SQL, translated and prepared (prepared statements are reused). After a
    // lost connection this call opens it again.
    // Gives: a statement owned by the caller.
    // Raises: the translator's or the database's message with the statement (SQLite also
    //   "Only one statement can be sent at a time"); the lost message while the database does not
    //   answer or while a transaction cut off by the loss is not rolled back. Nothing is left
    //   prepared.
    virtual std::unique_ptr<Statement> prepare(const std::string& tsql) = 0;
    // A statement already in the backend's dialect (inserts and updates built by recordsets,
    // bulk loading); `shownAs` names it in errors. Raises as prepare.
    virtual std::unique_ptr<Statement> prepareNative(const std::string& sql,
                                                     const std::string& shownAs) = 0;
    // Rows the last statement that changed rows changed. Never raises.
    virtual long changes() const = 0;
    // Row identity, for updatable recordsets. openKeyed gives nothing for a source of another
    // shape or a table whose rows have no identity; raises as prepare.
    virtual std::optional<KeyedRows> openKeyed(const std::string& source) = 0;
    // Gives: an inserter owned by the caller. Raises as prepare.
    virtual std::unique_ptr<RowInserter> prepareInsert(const std::string& table,
                                                       const std::vector<std::string>& columns) = 0;
    // The row's identity after the update. Raises "Row cannot be located for updating. ..."
    // when no row has that identity any more, else as Statement::step.
    virtual Variant updateRow(const std::string& table, const std::vector<std::string>& columns,
                              std::span<const Variant> values, const Variant& identity) = 0;
    // Begins a transaction holding the write lock. REQUIRES: no transaction open.
    // Raises (no transaction is open then): SQLite's "The database is busy: another till has
    //   held it for 10 seconds. Nothing was saved; try again." after the fair wait; the lost
    //   message; the database's error.
    virtual void begin() = 0;
    // REQUIRES: a transaction open. Raises the lost message (PostgreSQL: "...it may have been
    //   stored..." when the answer to COMMIT was lost), after which no transaction is open; or
    //   the database's refusal, after which inTransaction() tells whether one still is.
    virtual void commit() = 0;
    // REQUIRES: a transaction open. One cut off by a lost connection ends without reaching the
    // database. Raises the database's error.
    virtual void rollback() = 0;
    // True also for a transaction cut off by a lost connection, until it is rolled back, so
    // that none of its statements runs outside it. Never raises.
    virtual bool inTransaction() const = 0;
    // Gives: the catalogue, owned by the backend, valid until the next call that may change
    // the schema. Raises the lost message; on PostgreSQL, the server's error while reading it.
    virtual const SchemaInfo& schema() = 0;
    // Ends the connection; a transaction still open ends with it (rolled back). Never raises.
    virtual void close() = 0;
};

}  // namespace siq::ado
