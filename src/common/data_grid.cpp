#include "common/data_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/format.h"
#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/list_control.h"

namespace siq {

namespace {

constexpr int kFirstColumnWidth = 960;
constexpr int kScrollBarAllowance = 315;
constexpr int32_t kCommandTextNotSet = static_cast<int32_t>(0x80040E0C);
constexpr const char* kAmountPattern = "#0.00##";

}  // namespace

void putGridCellText(const Variant& value, bool amount, std::string& out) {
    if (amount) {
        const VarType t = value.type();
        if (t == VarType::Double || t == VarType::Int)
            out = formatNumber(value.toDouble(), kAmountPattern);
        else
            out = formatText(trimBlanks(value.toString()), kAmountPattern);
        return;
    }
    if (const std::string* s = value.asString())
        out.assign(trimBlanks(*s));
    else
        out.assign(trimBlanks(value.toString()));
}

std::string gridCellText(const Variant& value, bool amount) {
    std::string out;
    putGridCellText(value, amount, out);
    return out;
}

namespace {

// A peeked cell as the grid shows it (as putGridCellText would make it): a view of the stored
// text where that is shown as stored, else made in `room`. Nothing for a cell to read whole.
std::optional<std::string_view> peekedCellText(const ado::CellPeek& cell, bool amount,
                                               std::string& room) {
    using Is = ado::CellPeek::Is;
    if (cell.is == Is::Other) return std::nullopt;
    if (!amount && cell.is == Is::Text) return trimBlanks(cell.text);
    if (!amount && cell.is == Is::Integer) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, cell.integer).ptr;
        room.assign(digits, end);
        return room;
    }
    if (amount && (cell.is == Is::Real || cell.is == Is::Integer)) {
        room = formatNumber(cell.is == Is::Real ? cell.real : static_cast<double>(cell.integer),
                            kAmountPattern);
        return room;
    }
    const Variant value = cell.is == Is::Text   ? Variant(std::string(cell.text))
                          : cell.is == Is::Real ? Variant(cell.real)
                                                : Variant::null();
    putGridCellText(value, amount, room);
    return room;
}

}  // namespace

std::vector<size_t> fillGrid(forms::FlexGrid& grid, ado::Connection& conn,
                             const std::string& statement, GridFillOptions options,
                             const FirstScreenIn& firstScreenIn) {
    grid.Clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setColWidth(0, kFirstColumnWidth);
    grid.setCols(1);
    grid.setRows(2);

    if (trimBlanks(statement).empty())
        throw AutomationError(kCommandTextNotSet, "ADODB.Recordset",
                              "Command text was not set for the command object.");
    auto rs = conn.Execute(statement);
    if (!rs || rs->State() != ado::adStateOpen) return {};  // not a query: nothing to list
    const int cols = rs->FieldCount();
    grid.setCols(cols);
    for (int c = 0; c < cols; ++c)
        grid.setColAlignment(c, c == options.amountColumn ? forms::flexAlignRightCenter
                                                          : forms::flexAlignLeftCenter);
    std::vector<size_t> longest(static_cast<size_t>(cols), 0);

    // Rows go straight into the grid's one buffer of texts; the host hears of them once the
    // first screenful is in, and again at the end.
    constexpr int kFirstScreen = 64;
    // A row's texts are views: of the stored text where it is shown as stored, else of its
    // column's room, which keeps its size from row to row. A cell stored like the row
    // before's (runs of a day's documents) keeps the text made for it.
    const auto columns = static_cast<size_t>(cols);
    std::vector<std::string> rooms(columns);
    std::vector<std::string_view> texts(columns);
    struct LastStored {
        bool valid = false;
        std::string text;
    };
    std::vector<LastStored> lastStored(columns);
    std::vector<double> lastDay(columns, std::nan(""));
    int row = 1;
    for (int read = 0; !rs->Eof() && read != options.maxRecords; rs->MoveNext(), ++read) {
        for (size_t c = 0; c < columns; ++c) {
            const bool amount = static_cast<int>(c) == options.amountColumn;
            const ado::CellPeek cell = rs->peek(static_cast<int>(c));
            LastStored& last = lastStored[c];
            if (const auto shown = peekedCellText(cell, amount, rooms[c])) {
                texts[c] = *shown;
                last.valid = false;
                lastDay[c] = std::nan("");
            } else if (cell.text.data()) {
                if (!last.valid || last.text != cell.text) {
                    putGridCellText((*rs)[static_cast<int>(c)], amount, rooms[c]);
                    last.valid = true;
                    last.text.assign(cell.text);
                }
                texts[c] = rooms[c];
                lastDay[c] = std::nan("");
            } else {
                last.valid = false;
                const Variant value = (*rs)[static_cast<int>(c)];
                if (value.type() == VarType::Date) {
                    const double day = value.toDate().days;
                    if (day == lastDay[c]) continue;
                    lastDay[c] = day;
                } else {
                    lastDay[c] = std::nan("");
                }
                putGridCellText(value, amount, rooms[c]);
                texts[c] = rooms[c];
            }
            longest[c] = std::max(longest[c], texts[c].size());
        }
        grid.putRowQuietly(row++, texts);
        if (row == kFirstScreen + 1) {
            grid.rowsAppended();
            if (firstScreenIn) firstScreenIn(longest);
        }
    }
    grid.rowsAppended();
    return longest;
}

void fitColumnWidths(forms::FlexGrid& grid, const std::vector<size_t>& longest) {
    const int cols = grid.Cols();
    for (int c = 0; c < cols && c < static_cast<int>(longest.size()); ++c) {
        const int wanted = static_cast<int>(longest[c]) * kTwipsPerCharacter;
        if (wanted > grid.ColWidth(c) || (c > 0 && grid.ColWidth(c) < 0))
            grid.setColWidth(c, wanted);
    }
    if (cols < 2) return;
    long total = 0;
    for (int c = 1; c < cols; ++c) total += std::max(0, grid.ColWidth(c));
    if (total < grid.Width() - kScrollBarAllowance) {
        const double share = static_cast<double>(grid.Width() - total) / (cols - 1);
        for (int c = 1; c < cols; ++c)
            grid.setColWidth(
                c, std::max(0, grid.ColWidth(c)) + static_cast<int>(std::nearbyint(share)));
    }
}

void sortGrid(forms::FlexGrid& grid, int column, bool ascending, int lastColumn) {
    grid.setCol(column);
    const bool numeric = isNumericText(grid.Text());
    if (lastColumn > column) grid.setColSel(lastColumn);
    if (ascending)
        grid.setSort(numeric ? forms::flexSortGenericAscending : forms::flexSortStringAscending);
    else
        grid.setSort(numeric ? forms::flexSortGenericDescending : forms::flexSortStringDescending);
}

int findGridRow(forms::FlexGrid& grid, int column, std::string_view text) {
    // The halving below must walk the rows in the order they were sorted in. Letters are
    // compared in any case, so the rows are ordered in any case too (case-sensitively "Zeta"
    // stands before "abc", and "abc" could never be found); a numeric cell matches a number
    // of the same value, but the walk itself follows the text order.
    grid.setCol(column);
    grid.setSort(forms::flexSortStringNoCaseAscending);

    const bool wantedIsNumber = isNumericText(text);
    const double wantedNumber = wantedIsNumber ? val(text) : 0;
    const std::string wantedText = lowerAscii(text);
    int low = grid.FixedRows(), high = grid.Rows() - 1, found = 0;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const std::string& cell = grid.TextMatrix(mid, column);
        const std::string_view cut = trimBlanks(cell).substr(0, text.size());
        int order = lowerAscii(cut).compare(wantedText);
        if (order != 0 && wantedIsNumber && isNumericText(cell) && isNumericText(cut) &&
            val(cut) == wantedNumber)
            order = 0;
        if (order == 0) {
            found = mid;  // a match: an earlier one may still stand above it
            high = mid - 1;
        } else if (order < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

void searchGrid(forms::FlexGrid& grid, const forms::ListControl& searchColumns,
                std::string_view text) {
    if (searchColumns.ListIndex() < 0 || text.empty()) return;
    const int column = static_cast<int>(searchColumns.ItemData(searchColumns.ListIndex()));
    if (const int row = findGridRow(grid, column, text)) selectWholeRow(grid, row);
}

void selectWholeRow(forms::FlexGrid& grid, int row) {
    grid.setRow(row);
    grid.setCol(0);
    grid.setRowSel(row);
    grid.setColSel(grid.Cols() - 1);
    grid.setTopRow(row);
}

}  // namespace siq
