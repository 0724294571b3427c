#pragma once
// The narrow interface a database backend offers the data-access classes. Statements reaching
// it are already in the backend's own dialect.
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
};

// The columns of every table and view, as a backend reads them from its catalogue.
class SchemaColumns : public SchemaInfo {
  public:
    bool isDateColumn(std::string_view column) const override;
    int decimalScale(std::string_view column) const override;
    const std::vector<ColumnInfo>* tableColumns(std::string_view table) const override;

  protected:
    void clear();
    // date: the column holds dates; scale: its decimal scale, -1 when it is no decimal.
    void addColumn(std::string_view table, ColumnInfo column, bool date, int scale);

  private:
    struct Column {
        bool date = false;
        int scale = -1;
    };
    std::unordered_map<std::string, std::vector<ColumnInfo>> tables_;
    std::unordered_map<std::string, Column> columns_;
};

class Statement {
  public:
    virtual ~Statement() = default;
    virtual void bind(int index, const Variant& value) = 0;  // 1-based
    virtual bool step() = 0;                                 // true while a row is ready
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual std::string columnName(int index) const = 0;
    virtual ColumnKind columnKind(int index) const = 0;
    virtual Variant value(int index, ColumnKind kind) const = 0;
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

class RowInserter {
  public:
    virtual ~RowInserter() = default;
    virtual InsertedRow insert(std::span<const Variant> values) = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // A statement in T-SQL, translated and prepared (prepared statements are reused).
    virtual std::unique_ptr<Statement> prepare(const std::string& tsql) = 0;
    // A statement already in the backend's dialect (inserts and updates built by recordsets).
    virtual std::unique_ptr<Statement> prepareNative(const std::string& sql,
                                                     const std::string& shownAs) = 0;
    virtual long changes() const = 0;
    // Row identity, for updatable recordsets. openKeyed gives nothing for a source of another
    // shape or a table whose rows have no identity.
    virtual std::optional<KeyedRows> openKeyed(const std::string& source) = 0;
    virtual std::unique_ptr<RowInserter> prepareInsert(const std::string& table,
                                                       const std::vector<std::string>& columns) = 0;
    // The row's identity after the update; raises when no row has that identity any more.
    virtual Variant updateRow(const std::string& table, const std::vector<std::string>& columns,
                              std::span<const Variant> values, const Variant& identity) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    virtual const SchemaInfo& schema() = 0;
    virtual void close() = 0;
};

}  // namespace siq::ado
