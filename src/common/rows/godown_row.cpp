/*
 * Gives typed access to one row of the godown list, where each stock place (godown, location,
 * shipment) shows its available quantity and the quantities chosen from it. The Column enum fixes
 * each cell's position, and kHeadings builds the list's columns in that same order, so each
 * accessor reads or writes one sub-item by index. Numeric getters parse the cell text, and each
 * has a Text twin that returns the cell exactly as shown. The quantity setters write formatted
 * text back into the cells, and showTips then copies the cells into their tool tips.
 */
#include "common/rows/godown_row.h"

#include "common/format.h"
#include "common/rows/cell_pattern.h"
#include "common/rows/cell_text.h"

namespace siq {

namespace {

// Positions must follow kHeadings' order, because addColumnHeaders creates the columns in array
// order and every accessor indexes sub-items by these values.
enum Column {
    kSerial = 0,
    kGodownName = 1,
    kLocationName = 2,
    kShipmentNo = 3,
    kAvailable = 4,
    kBaseQty = 5,
    kLocationId = 6,
    kShipmentId = 7,
    kGodownId = 8,
    kPackQty = 9,
    kFreeQty = 10,
};

const CellPattern kQtyPattern("#0.000");
const CellPattern kBaseQtyPattern("#0.00000");
constexpr const char* kTipPattern = "###,###,##0.00##";

// The three id columns have width 0, so the clerk never sees them, yet they are still read back
// through locationId, shipmentId and godownId; the quantity columns are right-aligned.
constexpr ColumnHeading kHeadings[] = {
    {"SlNo", 500, false},      {"Godown", 1400, false},   {"Location", 1200, false},
    {"Shipment", 1200, false}, {"Available", 1000, true}, {"Qty(base)", 1000, true},
    {"LocationId", 0, false},  {"ShipmentId", 0, false},  {"GodownId", 0, false},
    {"Qty", 900, true},        {"Free Qty", 900, true},
};

}  // namespace

void GodownRow::addColumnHeaders(forms::ListView& list) {
    addColumnHeadings(list, kHeadings);
}

std::string GodownRow::serial() const {
    return item_->column(kSerial);
}
std::string GodownRow::godownName() const {
    return item_->column(kGodownName);
}
std::string GodownRow::locationName() const {
    return item_->column(kLocationName);
}
std::string GodownRow::shipmentNo() const {
    return item_->column(kShipmentNo);
}
// The value comes from parsing the cell's text with cells::number, so it only carries the
// precision that the cell's pattern wrote.
double GodownRow::available() const {
    return cells::number(item_->column(kAvailable));
}
std::string GodownRow::availableText() const {
    return item_->column(kAvailable);
}
double GodownRow::chosenBaseQty() const {
    return cells::number(item_->column(kBaseQty));
}
std::string GodownRow::chosenBaseQtyText() const {
    return item_->column(kBaseQty);
}
int64_t GodownRow::locationId() const {
    return cells::id(item_->column(kLocationId));
}
std::string GodownRow::locationIdText() const {
    return item_->column(kLocationId);
}
int64_t GodownRow::shipmentId() const {
    return cells::id(item_->column(kShipmentId));
}
std::string GodownRow::shipmentIdText() const {
    return item_->column(kShipmentId);
}
int64_t GodownRow::godownId() const {
    return cells::id(item_->column(kGodownId));
}
std::string GodownRow::godownIdText() const {
    return item_->column(kGodownId);
}
double GodownRow::chosenPackQty() const {
    return cells::number(item_->column(kPackQty));
}
std::string GodownRow::chosenPackQtyText() const {
    return item_->column(kPackQty);
}
double GodownRow::chosenFreeQty() const {
    return cells::number(item_->column(kFreeQty));
}
std::string GodownRow::chosenFreeQtyText() const {
    return item_->column(kFreeQty);
}

// Base units keep five decimals here, while packings and free quantity keep three; putBackChosen
// writes all three at three decimals.
void GodownRow::setChosen(double packQty, double baseQty, double freeQty) {
    item_->setColumnNumber(kPackQty, packQty, kQtyPattern);
    item_->setColumnNumber(kBaseQty, baseQty, kBaseQtyPattern);
    item_->setColumnNumber(kFreeQty, freeQty, kQtyPattern);
}

// The argument order differs from setChosen: base quantity comes first.
void GodownRow::putBackChosen(double baseQty, double packQty, double freeQty) {
    item_->setColumnNumber(kBaseQty, baseQty, kQtyPattern);
    item_->setColumnNumber(kPackQty, packQty, kQtyPattern);
    item_->setColumnNumber(kFreeQty, freeQty, kQtyPattern);
}

// Only the base and pack cells go to zero, and the free quantity cell is left as it was.
void GodownRow::resetChosen() {
    item_->setColumnNumber(kBaseQty, 0, kQtyPattern);
    item_->setColumnNumber(kPackQty, 0, kQtyPattern);
}

// Quantity cells get their text reformatted with thousands grouping; name cells get their text
// unchanged, since a tip shows text that may be cut off in a narrow column.
void GodownRow::showTips() {
    for (int c : {kAvailable, kBaseQty, kPackQty, kFreeQty})
        item_->ListSubItems(c).ToolTipText = formatText(item_->SubItems(c), kTipPattern);
    for (int c : {kGodownName, kLocationName, kShipmentNo})
        item_->ListSubItems(c).ToolTipText = item_->SubItems(c);
}

}  // namespace siq
