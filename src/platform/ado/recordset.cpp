/*
 * Implements an ADO-style recordset over a backend statement. Rows are either streamed from
 * stream_ one step ahead, with streamAtRow_ telling whether a row is current, or copied into
 * RecordsetRows by materialize for scrollable, writable or procedure-backed results. Field objects
 * read and write through valueAt and setValueAt. Edits mark rows Changed or Added and queue their
 * index in pending. flushPending writes the queued rows through the backend's insert and update
 * calls, in a transaction of its own when several rows are queued and none is open. Open and Close
 * keep fields_, kinds_ and the row store in step with open_.
 */
#include "platform/ado/recordset.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <optional>

#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/ado/procedure_call.h"
#include "platform/ado/statement_text.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {

constexpr int32_t kObjectClosed = static_cast<int32_t>(0x800A0E78);     // 3704
constexpr int32_t kObjectOpen = static_cast<int32_t>(0x800A0E79);       // 3705
constexpr int32_t kNoCurrentRecord = static_cast<int32_t>(0x800A0BCD);  // 3021
constexpr int32_t kNotFound = static_cast<int32_t>(0x800A0CC1);         // 3265
constexpr int32_t kNotAllowed = static_cast<int32_t>(0x800A0CB3);       // 3251
// Folds only ASCII letters, so name matching does not depend on the locale.
char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool asciiEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

}  // namespace

// In-memory rows and their edit state. pos is the current row and equals rows.size() at EOF.
// pending holds each waiting row's index once, because setValueAt queues only clean rows and
// AddNew queues only its new row. insert and insertMask cache one prepared INSERT for one set of
// touched columns.
struct RecordsetRows {
    enum class State { Clean, Added, Changed };
    struct Row {
        std::vector<Variant> values;
        // The backend's locator for the row when writing it back. It is taken from the extra last
        // column of a keyed query, or from an insert.
        Variant identity;
        State state = State::Clean;
        // Columns assigned since the row was last clean; only these are written.
        std::vector<bool> touched;
        // The values before the first change, which CancelUpdate restores.
        std::vector<Variant> original;
    };
    std::vector<Row> rows;
    size_t pos = 0;
    std::string table;  // empty when the rows cannot be written back
    // Index of the table's integer-key column. It is filled from an insert's generated key when
    // the caller left that column unassigned.
    int keyColumn = -1;
    std::vector<size_t> pending;  // rows to write, in the order they were started
    std::vector<bool> insertMask;
    std::unique_ptr<RowInserter> insert;
    // Scratch buffer holding one row's touched values for the write.
    std::vector<Variant> touchedValues;
};

Recordset::Recordset() : DispatchObject("ADODB.Recordset") {
    addMembersOnFirstUse();  // most recordsets and fields are only read from C++
}

// Fields can be held past the recordset through shared_ptr, so each one is detached before the
// recordset goes.
Recordset::~Recordset() {
    detachFields();
}

void Recordset::detachFields() {
    for (auto& f : fields_) f->detach();
}

std::shared_ptr<Recordset> Recordset::fromRows(std::vector<std::string> columns,
                                               std::vector<std::vector<Variant>> rows) {
    auto rs = std::make_shared<Recordset>();
    rs->rows_ = std::make_unique<RecordsetRows>();
    for (auto& values : rows) {
        // Short rows are padded with nulls and long rows cut to the column count. For example, two
        // columns and the row {1} give {1, null}.
        values.resize(columns.size(), Variant::null());
        rs->rows_->rows.push_back({std::move(values), {}, RecordsetRows::State::Clean, {}, {}});
    }
    // Marked static because rows_ holds every row, so Eof and MoveFirst use pos and RecordCount is
    // exact.
    rs->cursor_ = adOpenStatic;
    rs->buildFields(std::move(columns));
    rs->open_ = true;
    return rs;
}

void Recordset::fail(const std::string& message) const {
    throw AutomationError(kProviderError, kErrorSource, message + inStatement(source_));
}

void Recordset::buildFields(std::vector<std::string> names) {
    // Old fields are detached before they are dropped, so any copy still held stops reading this
    // recordset.
    detachFields();
    fields_.clear();
    fields_.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        fields_.push_back(std::make_shared<Field>(*this, static_cast<int>(i), std::move(names[i])));
}

void Recordset::openStatement(std::unique_ptr<Statement> stmt, std::string source,
                              std::shared_ptr<Connection> conn) {
    if (open_)
        throw AutomationError(kObjectOpen, kErrorSource,
                              "Operation is not allowed when the object is open.");
    source_ = std::move(source);
    conn_ = std::move(conn);
    const int n = stmt->columnCount();
    std::vector<std::string> names;
    kinds_.clear();
    for (int i = 0; i < n; ++i) {
        names.push_back(stmt->columnName(i));
        kinds_.push_back(stmt->columnKind(i));
    }
    stream_ = std::move(stmt);
    // The first row is read at once, so Eof and Bof are known before any MoveNext. streamRowsSeen_
    // counts the rows stepped onto.
    streamAtRow_ = stream_->step();
    streamRowsSeen_ = streamAtRow_ ? 1 : 0;
    buildFields(std::move(names));
    open_ = true;
}

void Recordset::materialize(bool hasIdentity) {
    rows_ = std::make_unique<RecordsetRows>();
    // With hasIdentity, the last statement column is the row locator and goes into Row::identity,
    // not into the values. For example, four statement columns give three values per row.
    const int n = static_cast<int>(kinds_.size()) - (hasIdentity ? 1 : 0);
    while (streamAtRow_) {
        RecordsetRows::Row row;
        row.values.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row.values.push_back(stream_->value(i, kinds_[static_cast<size_t>(i)]));
        if (hasIdentity) row.identity = stream_->value(n, ColumnKind::Plain);
        rows_->rows.push_back(std::move(row));
        streamAtRow_ = stream_->step();
    }
    // Every row is now in memory, so the statement is released.
    stream_.reset();
    if (hasIdentity) {
        // The identity's kind and field are dropped, so FieldCount and Fields see only the table's
        // columns.
        assert(!fields_.empty() && fields_.size() == kinds_.size());  // the identity comes last
        kinds_.pop_back();
        fields_.back()->detach();
        fields_.pop_back();
    }
}

void Recordset::Open(const std::string& source, std::shared_ptr<Connection> conn, CursorType cursor,
                     LockType lock) {
    if (open_)
        throw AutomationError(kObjectOpen, kErrorSource,
                              "Operation is not allowed when the object is open.");
    if (!conn)
        throw AutomationError(kObjectClosed, kErrorSource,
                              "Operation is not allowed when the object is closed.");
    Backend& backend = conn->backend();
    cursor_ = cursor;
    lock_ = lock;
    // A procedure call takes over the rows of the recordset the procedure returned: its stream or
    // stored rows, kinds and read position. Fields are then rebuilt so they read this recordset.
    if (auto call = parseProcedureCall(source)) {
        ProcedureResult r = runProcedure(*conn, call->name, call->args);
        if (!r.rows || !r.rows->open_) fail("The procedure returned no rows");
        Recordset& from = *r.rows;
        std::vector<std::string> names;
        for (auto& f : from.fields_) names.push_back(f->Name());
        stream_ = std::move(from.stream_);
        rows_ = std::move(from.rows_);
        kinds_ = from.kinds_;
        streamAtRow_ = from.streamAtRow_;
        streamRowsSeen_ = from.streamRowsSeen_;
        // The source recordset is marked closed, since its rows now live here.
        from.open_ = false;
        source_ = source;
        conn_ = std::move(conn);
        buildFields(std::move(names));
        open_ = true;
        // A procedure's stream is kept only under a forward-only cursor. Any other cursor reads it
        // all into memory.
        if (stream_ && cursor_ != adOpenForwardOnly) materialize(false);
        return;
    }
    std::optional<KeyedRows> keyed;
    // Only a writable lock asks the backend for a keyed query, which adds a row-locator column and
    // names the table. When it gives none, the text is prepared as it stands.
    if (lock != adLockReadOnly) keyed = backend.openKeyed(source);
    const bool withIdentity = keyed.has_value();
    std::unique_ptr<Statement> st = withIdentity ? std::move(keyed->rows) : backend.prepare(source);
    // A statement without result columns is stepped to completion so that it takes effect, and
    // open_ stays false.
    if (!st->returnsRows()) {
        while (st->step()) {
        }
        return;  // stays closed, as for a statement that gives no rows
    }
    openStatement(std::move(st), source, conn);
    source_ = source;
    // Any cursor except forward-only, or any writable lock, needs the rows in memory. Only
    // forward-only, read-only opening keeps streaming.
    if (withIdentity || cursor != adOpenForwardOnly || lock != adLockReadOnly) {
        materialize(withIdentity);
        if (withIdentity) {
            rows_->table = keyed->table;
            // The last integer-key column whose name matches a field in any letter case becomes
            // keyColumn. A table the schema doesn't describe leaves it at -1.
            const auto* cols = backend.schema().tableColumns(keyed->table);
            for (size_t i = 0; cols && i < fields_.size(); ++i)
                for (const ColumnInfo& c : *cols)
                    if (c.integerKey && iequals(c.name, fields_[i]->Name()))
                        rows_->keyColumn = static_cast<int>(i);
        }
    }
}

void Recordset::Close() {
    requireOpen();
    // Under immediate updating, a pending row is an unfinished edit and blocks closing. In batch
    // mode, pending rows are discarded along with rows_.
    if (rows_ && !rows_->pending.empty() && lock_ != adLockBatchOptimistic)
        fail("Operation is not allowed while a row is being edited: call Update or CancelUpdate");
    stream_.reset();
    rows_.reset();
    detachFields();
    fields_.clear();
    kinds_.clear();
    open_ = false;
    streamAtRow_ = false;
}

int Recordset::State() const {
    return open_ ? adStateOpen : adStateClosed;
}

void Recordset::requireOpen() const {
    if (!open_)
        throw AutomationError(kObjectClosed, kErrorSource,
                              "Operation is not allowed when the object is closed.");
}

void Recordset::requireCurrentRow() const {
    requireOpen();
    if (Eof())
        throw AutomationError(kNoCurrentRecord, kErrorSource,
                              "Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.");
}

void Recordset::requireUpdatable() const {
    requireOpen();
    if (!rows_ || rows_->table.empty() || lock_ == adLockReadOnly)
        throw AutomationError(
            kNotAllowed, kErrorSource,
            "Current Recordset does not support updating." + inStatement(source_));
}

bool Recordset::Eof() const {
    requireOpen();
    // In memory, EOF means pos has passed the last row. While streaming, it means there is no
    // current row.
    return rows_ ? rows_->pos >= rows_->rows.size() : !streamAtRow_;
}

bool Recordset::Bof() const {
    requireOpen();
    // While streaming, BOF holds only when the query gave no rows at all. In memory, it holds only
    // when no rows are held.
    return rows_ ? rows_->rows.empty() : (!streamAtRow_ && streamRowsSeen_ == 0);
}

long Recordset::RecordCount() const {
    requireOpen();
    // A stream's total isn't known until it has been read, so it reports -1.
    return rows_ ? static_cast<long>(rows_->rows.size()) : -1;
}

int Recordset::FieldCount() const {
    return static_cast<int>(fields_.size());
}

void Recordset::MoveFirst() {
    requireOpen();
    if (rows_) {
        // Under immediate updating, the edited row is written before the position moves. A failed
        // write raises and leaves the position unchanged.
        if (lock_ != adLockBatchOptimistic) flushPending();
        rows_->pos = 0;
        return;
    }
    assert(stream_);   // an open recordset holds its rows or the statement that reads them
    stream_->reset();  // a forward-only cursor runs its query again
    streamAtRow_ = stream_->step();
    streamRowsSeen_ = streamAtRow_ ? 1 : 0;
}

void Recordset::MoveNext() {
    // requireCurrentRow raises 3021 at EOF, so an exhausted stream is never stepped.
    requireCurrentRow();
    if (rows_) {
        if (lock_ != adLockBatchOptimistic) flushPending();
        ++rows_->pos;
        return;
    }
    assert(stream_);
    streamAtRow_ = stream_->step();
    streamRowsSeen_ += streamAtRow_;
    if (!streamAtRow_) stream_->reset();  // ends the read, so a later save sees fresh rows
}

Field& Recordset::Fields(int index) {
    requireOpen();
    if (index < 0 || index >= static_cast<int>(fields_.size()))
        throw AutomationError(kNotFound, kErrorSource,
                              "Item cannot be found in the collection corresponding to the "
                              "requested name or ordinal.");
    return *fields_[static_cast<size_t>(index)];
}

Field& Recordset::Fields(std::string_view name) {
    requireOpen();
    for (auto& f : fields_)  // callers mostly write the name as the table does
        if (f->Name() == name) return *f;
    // The fallback match ignores ASCII case, and the first field in column order wins.
    for (auto& f : fields_)
        if (asciiEquals(f->Name(), name)) return *f;
    throw AutomationError(kNotFound, kErrorSource,
                          "Item cannot be found in the collection corresponding to the "
                          "requested name or ordinal.");
}

Variant Recordset::operator[](int index) {
    // While streaming, the value comes straight from the statement. Otherwise, or for an index out
    // of range, it goes through Fields, which raises 3265.
    if (stream_ && streamAtRow_ && index >= 0 && index < static_cast<int>(kinds_.size()))
        return stream_->value(index, kinds_[static_cast<size_t>(index)]);
    return Fields(index).Value();
}

CellPeek Recordset::peek(int index) const {
    if (stream_ && streamAtRow_ && index >= 0 && index < static_cast<int>(kinds_.size()))
        return stream_->peek(index, kinds_[static_cast<size_t>(index)]);
    // When not streaming, the default CellPeek is returned.
    return {};
}

Variant Recordset::valueAt(int index) const {
    assert(index >= 0 && static_cast<size_t>(index) < fields_.size());  // a field of this row
    // Reading from the stream skips the current-row check, since streamAtRow_ already shows that a
    // row is present.
    if (stream_ && streamAtRow_) return stream_->value(index, kinds_[static_cast<size_t>(index)]);
    requireCurrentRow();
    if (rows_) return rows_->rows[rows_->pos].values[static_cast<size_t>(index)];
    return stream_->value(index, kinds_[static_cast<size_t>(index)]);
}

void Recordset::setValueAt(int index, Variant value) {
    assert(index >= 0 && static_cast<size_t>(index) < fields_.size());
    requireUpdatable();
    requireCurrentRow();
    RecordsetRows::Row& row = rows_->rows[rows_->pos];
    // The first change to a clean row snapshots its values for CancelUpdate, clears touched and
    // queues the row. An Added row is already queued, and a Changed row is not queued again.
    if (row.state == RecordsetRows::State::Clean) {
        row.state = RecordsetRows::State::Changed;
        row.original = row.values;
        row.touched.assign(fields_.size(), false);
        rows_->pending.push_back(rows_->pos);
    }
    // An Empty value is stored as null.
    if (value.isEmpty()) value = Variant::null();
    row.touched[static_cast<size_t>(index)] = true;
    row.values[static_cast<size_t>(index)] = std::move(value);
}

void Recordset::AddNew() {
    requireUpdatable();
    // Under immediate updating, any unsaved row is written before the new row starts.
    if (lock_ != adLockBatchOptimistic) flushPending();
    RecordsetRows::Row row;
    row.values.assign(fields_.size(), Variant::null());
    row.touched.assign(fields_.size(), false);
    row.state = RecordsetRows::State::Added;
    rows_->rows.push_back(std::move(row));
    // The new row is appended and made current, so the fields assigned next fill it.
    rows_->pos = rows_->rows.size() - 1;
    rows_->pending.push_back(rows_->pos);
}

void Recordset::Update() {
    requireUpdatable();
    if (lock_ != adLockBatchOptimistic) flushPending();
}

void Recordset::UpdateBatch() {
    requireUpdatable();
    flushPending();
}

void Recordset::CancelUpdate() {
    requireUpdatable();
    // At EOF there is no current row, so nothing is cancelled.
    if (Eof()) return;
    const size_t at = rows_->pos;
    RecordsetRows::Row& row = rows_->rows[at];
    auto& pending = rows_->pending;
    if (row.state == RecordsetRows::State::Clean) return;
    // The row leaves pending wherever it stands in the queue.
    pending.erase(std::remove(pending.begin(), pending.end(), at), pending.end());
    if (row.state == RecordsetRows::State::Changed) {
        // touched is left as it was. A later setValueAt resets it, because the row is clean again.
        row.values = std::move(row.original);
        row.state = RecordsetRows::State::Clean;
        return;
    }
    // An added row is removed, and later pending indexes shift down by one. For example, pending
    // {1,3} with row 2 cancelled becomes {1,2}.
    rows_->rows.erase(rows_->rows.begin() + static_cast<long>(at));
    for (size_t& p : pending)
        if (p > at) --p;
    // Cancelling the last row leaves pos equal to the new size, that is EOF. Otherwise pos now
    // points at the row that followed.
    if (rows_->pos > 0 && rows_->pos >= rows_->rows.size()) rows_->pos = rows_->rows.size();
}

void Recordset::flushPending() {
    if (rows_->pending.empty()) return;
    Backend& backend = conn_->backend();
    // Several rows written without an open transaction get one of their own, so either all are
    // written or none is. A single row, or a transaction the caller already opened, is written
    // directly.
    const bool own = !backend.inTransaction() && rows_->pending.size() > 1;
    if (own) backend.begin();
    try {
        for (size_t at : rows_->pending) writeRow(at);
        if (own) backend.commit();
    } catch (...) {
        // On failure, the own transaction is rolled back, the rows keep their edits and stay
        // pending, and the error propagates.
        if (own) backend.rollback();
        throw;
    }
    // Rows are marked clean only after every write has succeeded.
    for (size_t at : rows_->pending) {
        RecordsetRows::Row& row = rows_->rows[at];
        row.state = RecordsetRows::State::Clean;
        row.original.clear();
    }
    rows_->pending.clear();
}

void Recordset::writeRow(size_t at) {
    RecordsetRows::Row& row = rows_->rows[at];
    Backend& backend = conn_->backend();
    const auto touchedColumns = [&] {
        std::vector<std::string> columns;
        for (size_t i = 0; i < fields_.size(); ++i)
            if (row.touched[i]) columns.push_back(fields_[i]->Name());
        return columns;
    };
    std::vector<Variant>& values = rows_->touchedValues;  // reused: rows are written one by one
    values.clear();
    for (size_t i = 0; i < fields_.size(); ++i)
        if (row.touched[i]) values.push_back(row.values[i]);
    if (row.state == RecordsetRows::State::Added) {
        // The prepared INSERT is reused while successive added rows touch the same columns; a
        // different mask prepares a new one. For example, rows touching {a,b}, {a,b}, then {a}
        // prepare twice.
        if (!rows_->insert || rows_->insertMask != row.touched) {
            rows_->insert.reset();
            rows_->insert = backend.prepareInsert(rows_->table, touchedColumns());
            rows_->insertMask = row.touched;
        }
        InsertedRow made = rows_->insert->insert(values);
        row.identity = std::move(made.identity);
        // The generated key is copied into the key column unless the caller assigned it, so
        // reading that field after Update shows the new key.
        if (rows_->keyColumn >= 0 && !row.touched[static_cast<size_t>(rows_->keyColumn)] &&
            !made.key.isEmpty())
            row.values[static_cast<size_t>(rows_->keyColumn)] = std::move(made.key);
        return;
    }
    // A changed row updates only its touched columns, located by its identity. The returned
    // identity replaces the old one for the next write.
    row.identity = backend.updateRow(rows_->table, touchedColumns(), values, row.identity);
}

void Recordset::addMembers() {
    // Wraps a no-argument action as an automation method that returns Empty.
    const auto none = [](auto fn) {
        return [fn](std::span<Variant>) {
            fn();
            return Variant();
        };
    };
    addMethod("Open", [this](std::span<Variant> a) {
        if (a.size() < 2)
            throw AutomationError(err::BadParamCount, kErrorSource, "Argument not optional");
        // An object that is not a Connection casts to null, which Open reports as 3704.
        auto conn = std::dynamic_pointer_cast<Connection>(a[1].toObject());
        Open(
            a[0].toString(), conn,
            a.size() > 2 && !a[2].isEmpty() ? static_cast<CursorType>(a[2].toInt())
                                            : adOpenForwardOnly,
            a.size() > 3 && !a[3].isEmpty() ? static_cast<LockType>(a[3].toInt()) : adLockReadOnly);
        return Variant();
    });
    addMethod("Close", none([this] { Close(); }));
    addProperty("EOF", [this] { return Variant(Eof()); });
    addProperty("BOF", [this] { return Variant(Bof()); });
    addProperty("RecordCount", [this] { return Variant(RecordCount()); });
    addProperty("State", [this] { return Variant(State()); });
    addIndexedProperty(
        "Fields",
        [this](std::span<Variant> a) -> Variant {
            if (a.empty())
                throw AutomationError(err::BadParamCount, kErrorSource, "Argument not optional");
            // A string argument selects a field by name; any other argument selects by ordinal
            // converted to int.
            Field& f = a[0].type() == VarType::String ? Fields(*a[0].asString())
                                                      : Fields(static_cast<int>(a[0].toInt()));
            // The field is returned as a shared object, so a script can keep it after this call.
            return Variant(std::static_pointer_cast<Field>(f.shared_from_this()));
        },
        [this](std::span<Variant> a, const Variant& v) {
            if (a.empty())
                throw AutomationError(err::BadParamCount, kErrorSource, "Argument not optional");
            Field& f = a[0].type() == VarType::String ? Fields(*a[0].asString())
                                                      : Fields(static_cast<int>(a[0].toInt()));
            // The two-argument form lets a script write Fields(x) = v to assign the field's value.
            f.setValue(v);
        });
    addMethod("MoveFirst", none([this] { MoveFirst(); }));
    addMethod("MoveNext", none([this] { MoveNext(); }));
    addMethod("AddNew", none([this] { AddNew(); }));
    addMethod("Update", none([this] { Update(); }));
    addMethod("UpdateBatch", none([this] { UpdateBatch(); }));
    addMethod("CancelUpdate", none([this] { CancelUpdate(); }));
}

}  // namespace siq::ado
