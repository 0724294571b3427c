/*
 * Reads each stored cell once and turns it into a value, text or number. readStoredCells keeps the
 * database layer's peek for every field and copies the field's value only when the peek is Other.
 * The other functions try the peek first and fall back to that copy. A double comes back unchanged
 * when it is whole and below 1e15 in size, or when its shortest text has at most 15 digits. Any
 * other double is rebuilt by val from numberToText.
 */
#include "editor/stored_cells.h"

#include <charconv>
#include <cmath>

#include "common/number_reader.h"
#include "platform/ado/recordset.h"

namespace siq::editor {

namespace {

using Is = ado::CellPeek::Is;

// True when the shortest text that reads back as d has at most 15 digits: its 15-digit text
// then reads back as d too.
bool fifteenDigitsHold(double d) {
    // 32 chars hold any double's shortest scientific text; the longest, such as
    // -1.2345678901234567e-308, is 24.
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, d, std::chars_format::scientific);
    if (error != std::errc()) return false;
    int digits = 0;
    // Only mantissa digits are counted: 0.1 gives 1e-01, one digit; 0.1+0.2 gives
    // 3.0000000000000004e-01, 17 digits, so the test fails.
    for (const char* c = text; c != end && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
    return digits <= 15;
}

// A whole number or a decimal read from its stored text reads back as itself.
double readsBackAs(double d) {
    // NaN fails the equality, and infinities fail the size test and the isfinite test, so neither
    // leaves early.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return d;
    if (std::isfinite(d) && fifteenDigitsHold(d)) return d;
    return val(numberToText(d));
}

}  // namespace

void readStoredCells(ado::Recordset& rows, std::vector<StoredCell>& row) {
    row.resize(static_cast<size_t>(rows.FieldCount()));
    for (size_t i = 0; i < row.size(); ++i) {
        StoredCell& cell = row[i];
        cell.peek = rows.peek(static_cast<int>(i));
        // For the other kinds the peek alone carries the cell, so the field's value is never read.
        if (cell.peek.is == Is::Other) cell.value = rows[static_cast<int>(i)];
    }
}

Variant storedValue(const StoredCell& cell) {
    switch (cell.peek.is) {
        case Is::Null:
            return Variant::null();
        case Is::Integer:
            return Variant(static_cast<long long>(cell.peek.integer));
        case Is::Real:
            return Variant(cell.peek.real);
        case Is::Text:
            return Variant(std::string(cell.peek.text));
        case Is::Other:
            break;
    }
    return cell.value;
}

std::string storedText(const StoredCell& cell) {
    std::string text;
    if (ado::peekedText(cell.peek, text)) return text;
    const Variant value = storedValue(cell);
    return value.isEmpty() ? std::string() : value.toString();
}

double storedNumber(const Variant& v) {
    if (v.type() == VarType::Int) return v.toDouble();
    // Int goes through unchanged; only a double may need the text round trip.
    if (v.type() == VarType::Double) return readsBackAs(v.toDouble());
    return v.isNull() || v.isEmpty() ? 0.0 : val(v.toString());
}

double storedNumber(const StoredCell& cell) {
    switch (cell.peek.is) {
        case Is::Null:
            return 0;
        case Is::Integer:
            return static_cast<double>(cell.peek.integer);
        case Is::Real:
            return readsBackAs(cell.peek.real);
        case Is::Text:
            return val(cell.peek.text);
        case Is::Other:
            break;
    }
    return storedNumber(cell.value);
}

}  // namespace siq::editor
