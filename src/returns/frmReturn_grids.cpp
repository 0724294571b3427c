// frmReturn: the location and expiry rows of the item being returned.
#include "common/entry_aids.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/rows/grid_line_rows.h"
#include "common/screen_aids.h"
#include "returns/frmReturn.h"
#include "returns/frmReturn_internal.h"
#include "suite/numeric_key.h"

namespace siq::returns {

using namespace detail;

namespace {

// A quantity pair of a grid row: numbers the key filter could have built (a pasted one too),
// and not both 0.
bool validQuantities(const std::string& quantity, const std::string& free) {
    const auto numericOrBlank = [](const std::string& t) {
        // A blank box counts as 0. Anything else must fit the same 12-digit, 3-decimal form the
        // key filter allows.
        return trimBlanks(t).empty() || suite::numericTextAllowed(trimBlanks(t), 12, 3);
    };
    if (!numericOrBlank(quantity) || !numericOrBlank(free)) return false;
    const double q = val(quantity), f = val(free);
    // Example: "2" with a blank free quantity passes, two blanks fail, and "-1" fails.
    return q >= 0 && f >= 0 && (q > 0 || f > 0);
}

void renumber(forms::FlexGrid& grid) {
    // Row 0 is the header, so data rows are numbered from 1; this runs after every add and delete
    // to keep the Sl No column gapless.
    for (int row = 1; row < grid.Rows(); ++row) grid.setTextMatrix(row, 0, std::to_string(row));
}

// Grows the grid by one row and returns that new last row's index for the caller to fill.
int appendRow(forms::FlexGrid& grid) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    return row;
}

}  // namespace

void frmReturn::QuantityKey(forms::TextBox& box, int& keyAscii) {
    trap("QuantityKey", [&] {
        // Enter moves on like Tab; every other key goes through the numeric filter with 12 digits
        // and 3 decimals.
        if (keyAscii == forms::vbKeyReturn) {
            EnterToTab(keyAscii);
            return;
        }
        objGen_->textValidateNum(box, keyAscii, 12, 3);
    });
}

void frmReturn::txtLocationQuantity_KeyPress(int& keyAscii) {
    QuantityKey(txtLocationQuantity, keyAscii);
}

void frmReturn::txtExpiryQty_KeyPress(int& keyAscii) {
    QuantityKey(txtExpiryQty, keyAscii);
}

// Enter in a row's free quantity takes the row into the grid.
void frmReturn::txtlocfreeqty_KeyPress(int& keyAscii) {
    if (keyAscii == forms::vbKeyReturn) {
        // Setting the key to 0 swallows the Enter so the box never receives it; the row is then
        // added inside the trap.
        keyAscii = 0;
        trap("txtlocfreeqty_KeyPress", [&] { AddLocationRow(); });
        return;
    }
    QuantityKey(txtlocfreeqty, keyAscii);
}

void frmReturn::txtexpfreeqty_KeyPress(int& keyAscii) {
    if (keyAscii == forms::vbKeyReturn) {
        keyAscii = 0;
        trap("txtexpfreeqty_KeyPress", [&] { AddExpiryRow(); });
        return;
    }
    QuantityKey(txtexpfreeqty, keyAscii);
}

bool frmReturn::LocationEntered(long locationId) {
    // Data rows start at 1, so the header never matches.
    for (int row = 1; row < flxLocations.Rows(); ++row)
        if (LocationRow(flxLocations, row).locationId() == locationId) return true;
    return false;
}

bool frmReturn::ExpiryDateEntered(std::string_view date) {
    for (int row = 1; row < flxexpiry.Rows(); ++row)
        if (trimBlanks(ExpiryRow(flxexpiry, row).expiryDate()) == trimBlanks(date)) return true;
    return false;
}

// Sums packing quantities, not base units; fnNoerrors compares this total with the return
// quantity.
double frmReturn::LocationPacks() {
    double total = 0;
    for (int row = 1; row < flxLocations.Rows(); ++row)
        total += LocationRow(flxLocations, row).packingQty();
    return total;
}

double frmReturn::ExpiryPacks() {
    double total = 0;
    for (int row = 1; row < flxexpiry.Rows(); ++row)
        total += ExpiryRow(flxexpiry, row).packingQty();
    return total;
}

void frmReturn::AddLocationRow() {
    // The row is refused when no location is chosen, the quantities are invalid or the location is
    // already in the grid.
    if (cboLocation.ListIndex() < 0) {
        inform("Location Name cannot be blank");
        focusIfPossible(cboLocation);
        return;
    }
    if (!validQuantities(txtLocationQuantity.Text(), txtlocfreeqty.Text())) {
        inform("Invalid Quantity");
        focusIfPossible(txtLocationQuantity);
        return;
    }
    const long location = cboLocation.selectedData();
    if (LocationEntered(location)) {
        inform("This location is already entered");
        focusIfPossible(cboLocation);
        return;
    }
    const double packs = val(txtLocationQuantity.Text());
    LocationRow row(flxLocations, appendRow(flxLocations));
    row.setLocationName(cboLocation.Text());
    // The base quantity is packings times base units per packing. Example: 3 packings at 12 per
    // packing store 36.
    row.setItemQty(packs * basePerPack());
    row.setLocationId(location);
    // With no packing type known the cell gets an empty Variant rather than 0.
    row.setPackingTypeId(packingTypeId_ == 0 ? Variant() : Variant(packingTypeId_));
    row.setPackingQty(packs);
    row.setItemId(itemId());
    row.setFreeQty(val(txtlocfreeqty.Text()));
    renumber(flxLocations);
    // The inputs are cleared and the focus returns to the location, ready for the next row.
    cboLocation.setListIndex(-1);
    txtLocationQuantity.setText("");
    txtlocfreeqty.setText("");
    focusIfPossible(cboLocation);
}

void frmReturn::cboexpirydate_LostFocus() {
    trap("cboexpirydate_LostFocus", [&] {
        // Leaving the box only warns; AddExpiryRow is what refuses a repeated date.
        if (!trimBlanks(cboexpirydate.Text()).empty() && ExpiryDateEntered(cboexpirydate.Text()))
            inform("This expiry date is already entered");
    });
}

void frmReturn::AddExpiryRow() {
    // The date is taken from the combo's text, so a typed date is accepted as well as one from the
    // list.
    const std::string date(trimBlanks(cboexpirydate.Text()));
    if (date.empty()) {
        inform("Expiry Date cannot be blank");
        focusIfPossible(cboexpirydate);
        return;
    }
    if (!validQuantities(txtExpiryQty.Text(), txtexpfreeqty.Text())) {
        inform("Invalid Quantity");
        focusIfPossible(txtExpiryQty);
        return;
    }
    if (ExpiryDateEntered(date)) {
        inform("This Expiry Date is already entered");
        focusIfPossible(cboexpirydate);
        return;
    }
    const double packs = val(txtExpiryQty.Text());
    // Fills the same fields as a location row, without a location id, and stores the date text as
    // given.
    ExpiryRow row(flxexpiry, appendRow(flxexpiry));
    row.setExpiryDate(date);
    row.setItemQty(packs * basePerPack());
    row.setPackingTypeId(packingTypeId_ == 0 ? Variant() : Variant(packingTypeId_));
    row.setPackingQty(packs);
    row.setItemId(itemId());
    row.setFreeQty(val(txtexpfreeqty.Text()));
    renumber(flxexpiry);
    cboexpirydate.setText("");
    txtExpiryQty.setText("");
    txtexpfreeqty.setText("");
    focusIfPossible(cboexpirydate);
}

void frmReturn::GridKeyDown(forms::FlexGrid& grid, int keyCode) {
    trap("GridKeyDown", [&] {
        // Only Delete on a data row acts; the header row and rows outside the grid are ignored.
        if (keyCode != forms::vbKeyDelete || grid.Row() < 1 || grid.Row() >= grid.Rows()) return;
        // The confirmation defaults to No, so pressing Enter on it keeps the row.
        if (forms::msgBox("Do you want to delete the selected row ?",
                          forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                          callerContext().MsgboxTitle) != forms::vbYes)
            return;
        // With a single data row the grid is cut back to its header instead of calling RemoveItem
        // on that row.
        if (grid.Rows() == 2)
            grid.setRows(1);
        else
            grid.RemoveItem(grid.Row());
        renumber(grid);
    });
}

}  // namespace siq::returns
