/*
 * Keeps the register grid in step with the database after a change. updateRegisterRow rereads one
 * document through the list statement narrowed by a condition, then overwrites the current row or
 * adds one. markRegisterRow sets a document's cancelled cell and paints its row.
 * refreshRegisterDocument rewrites one column of the header and of every detail row with its own
 * value, inside a single transaction.
 */
#include "register/register_rows.h"

#include <algorithm>
#include <exception>

#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "register/register_grid.h"
#include "register/register_statement.h"

namespace siq::reg {

namespace {

constexpr int kRed = 255;

bool onlyTheEmptyRow(const forms::FlexGrid& grid) {
    // True only when the grid has exactly one data row and that row's id cell is empty. Such a row
    // is filled in place rather than appended to.
    return grid.Rows() == grid.FixedRows() + 1 && grid.TextMatrix(grid.FixedRows(), 0).empty();
}

}  // namespace

void updateRegisterRow(forms::FlexGrid& grid, ado::Connection& conn,
                       const std::string& listStatement, std::string_view condition,
                       std::string_view mode) {
    auto rs = conn.Execute(registerRowStatement(listStatement, condition));
    // When the reread finds no row, the grid is left unchanged.
    if (!rs || rs->Eof()) return;
    // The two in-place writes stop at the grid's column count. The appended line uses every field.
    const int fields = std::min(rs->FieldCount(), grid.Cols());
    // As the grid's fill shows a row: "116.60" beside "950.00", not "116.6".
    auto cell = [&](int c) { return gridCellText((*rs)[c], c == kAmountColumn); };
    // Mode E writes over the grid's current row and does not reselect it. The caller must have
    // selected the right row first.
    if (mode == "E") {
        for (int c = 0; c < fields; ++c) grid.setTextMatrix(grid.Row(), c, cell(c));
        return;
    }
    int row;
    // The lone empty row is filled in place, so the grid does not keep a blank line above the new
    // one.
    if (onlyTheEmptyRow(grid)) {
        row = grid.FixedRows();
        for (int c = 0; c < fields; ++c) grid.setTextMatrix(row, c, cell(c));
    } else {
        std::string line;
        for (int c = 0; c < rs->FieldCount(); ++c) {
            if (c > 0) line += '\t';
            line += cell(c);
        }
        // AddItem takes the cells as one tab-separated line and appends it as the last row.
        grid.AddItem(line);
        row = grid.Rows() - 1;
    }
    selectWholeRow(grid, row);
}

// Finds the first row whose id cell equals documentId as exact text. It sets that row's cancelled
// cell to Yes when the column exists and paints the row. Returns false when no row matches.
bool markRegisterRow(forms::FlexGrid& grid, std::string_view documentId) {
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, 0) != documentId) continue;
        if (kCancelledColumn < grid.Cols()) grid.setTextMatrix(row, kCancelledColumn, "Yes");
        selectWholeRow(grid, row);
        // The repeat fill style colours the whole selected row, and the previous style is restored
        // right after.
        const int fillStyle = grid.FillStyle();
        grid.setFillStyle(forms::flexFillRepeat);
        grid.setCellBackColor(kRed);
        grid.setFillStyle(fillStyle);
        return true;
    }
    return false;
}

void refreshRegisterDocument(ado::Connection& conn, std::string_view documentId, int shopId) {
    // The id goes through val and then sqlNumber, so only a number reaches both statements.
    const std::string id = ado::sqlNumber(val(documentId));
    const std::string shop = ado::sqlNumber(shopId);
    conn.BeginTrans();
    try {
        conn.Execute("Update losSIQuotationHeader set ihexchangerate=ihexchangerate " +
                     std::string(" where ihinvoiceid=") + id + " and ihshopid=" + shop);
        conn.Execute("Update losSIQuotationDetail set idratetype=idratetype where " +
                     std::string(" idinvoiceid=") + id + " and idshopid=" + shop);
        conn.CommitTrans();
    } catch (...) {
        try {
            conn.RollbackTrans();
        } catch (const std::exception&) {
            // the first failure is the one worth reporting
        }
        throw;
    }
}

}  // namespace siq::reg
