// frmReturn: the location and expiry rows of the item being returned.
#include "common/entry_aids.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "returns/frmReturn.h"
#include "returns/frmReturn_internal.h"

namespace siq::returns {

using namespace detail;

namespace {

// A quantity pair of a grid row: numbers, not negative, and not both 0.
bool validQuantities(const std::string& quantity, const std::string& free) {
    const auto numericOrBlank = [](const std::string& t) {
        return trimBlanks(t).empty() || isNumericText(t);
    };
    if (!numericOrBlank(quantity) || !numericOrBlank(free)) return false;
    const double q = val(quantity), f = val(free);
    return q >= 0 && f >= 0 && (q > 0 || f > 0);
}

void renumber(forms::FlexGrid& grid) {
    for (int row = 1; row < grid.Rows(); ++row) grid.setTextMatrix(row, 0, std::to_string(row));
}

int appendRow(forms::FlexGrid& grid) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    return row;
}

}  // namespace

void frmReturn::QuantityKey(forms::TextBox& box, int& keyAscii) {
    trap("QuantityKey", [&] {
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

bool frmReturn::IsDuplicateExist(const forms::FlexGrid& grid, int column, const std::string& key) {
    for (int row = 1; row < grid.Rows(); ++row)
        if (trimBlanks(grid.TextMatrix(row, column)) == trimBlanks(key)) return true;
    return false;
}

double frmReturn::GridTotal(const forms::FlexGrid& grid, int column) const {
    double total = 0;
    for (int row = 1; row < grid.Rows(); ++row) total += val(grid.TextMatrix(row, column));
    return total;
}

void frmReturn::AddLocationRow() {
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
    const std::string location = std::to_string(selectedData(cboLocation));
    if (IsDuplicateExist(flxLocations, kLocId, location)) {
        inform("This location is already entered");
        focusIfPossible(cboLocation);
        return;
    }
    const double packs = val(txtLocationQuantity.Text());
    const int row = appendRow(flxLocations);
    flxLocations.setTextMatrix(row, kLocName, cboLocation.Text());
    flxLocations.setTextMatrix(row, kLocQty, formatNumber(packs * basePerPack(), "#0.000"));
    flxLocations.setTextMatrix(row, kLocId, location);
    flxLocations.setTextMatrix(row, kLocPacking,
                               packingTypeId_ == 0 ? "" : std::to_string(packingTypeId_));
    flxLocations.setTextMatrix(row, kLocPackQty, formatNumber(packs, "#0.000"));
    flxLocations.setTextMatrix(row, kLocItem, std::to_string(itemId()));
    flxLocations.setTextMatrix(row, kLocFree, formatNumber(val(txtlocfreeqty.Text()), "#0.000"));
    renumber(flxLocations);
    cboLocation.setListIndex(-1);
    txtLocationQuantity.setText("");
    txtlocfreeqty.setText("");
    focusIfPossible(cboLocation);
}

void frmReturn::cboexpirydate_LostFocus() {
    trap("cboexpirydate_LostFocus", [&] {
        if (!trimBlanks(cboexpirydate.Text()).empty() &&
            IsDuplicateExist(flxexpiry, kExpDate, cboexpirydate.Text()))
            inform("This expiry date is already entered");
    });
}

void frmReturn::AddExpiryRow() {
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
    if (IsDuplicateExist(flxexpiry, kExpDate, date)) {
        inform("This Expiry Date is already entered");
        focusIfPossible(cboexpirydate);
        return;
    }
    const double packs = val(txtExpiryQty.Text());
    const int row = appendRow(flxexpiry);
    flxexpiry.setTextMatrix(row, kExpDate, date);
    flxexpiry.setTextMatrix(row, kExpQty, formatNumber(packs * basePerPack(), "#0.000"));
    flxexpiry.setTextMatrix(row, kExpPacking,
                            packingTypeId_ == 0 ? "" : std::to_string(packingTypeId_));
    flxexpiry.setTextMatrix(row, kExpPackQty, formatNumber(packs, "#0.000"));
    flxexpiry.setTextMatrix(row, kExpItem, std::to_string(itemId()));
    flxexpiry.setTextMatrix(row, kExpFree, formatNumber(val(txtexpfreeqty.Text()), "#0.000"));
    renumber(flxexpiry);
    cboexpirydate.setText("");
    txtExpiryQty.setText("");
    txtexpfreeqty.setText("");
    focusIfPossible(cboexpirydate);
}

void frmReturn::GridKeyDown(forms::FlexGrid& grid, int keyCode) {
    trap("GridKeyDown", [&] {
        if (keyCode != forms::vbKeyDelete || grid.Row() < 1 || grid.Row() >= grid.Rows()) return;
        if (forms::msgBox("Do you want to delete the selected row ?",
                          forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                          callerContext().MsgboxTitle) != forms::vbYes)
            return;
        if (grid.Rows() == 2)
            grid.setRows(1);
        else
            grid.RemoveItem(grid.Row());
        renumber(grid);
    });
}

}  // namespace siq::returns
