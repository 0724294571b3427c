/*
 * Maps each field of an allocation row to a fixed cell of the list item it wraps, so callers read
 * and write by name, not by column number. Getters turn cell text into values through the shared
 * cell readers: ids through cells::id, quantities and money through cells::number. Setters write
 * ids as plain decimal text and numbers through a CellPattern per column. setPlace copies a stock
 * place's columns from a GodownRow in one call.
 */
#include "common/rows/allocation_row.h"

#include "common/format.h"
#include "common/rows/cell_pattern.h"
#include "common/rows/cell_text.h"
#include "common/rows/godown_row.h"

namespace siq {

namespace {

// Cell positions in the wrapped item. The highest is 20, which matches kColumns of 21 and the
// blank cells a new row starts with, so adding a column means raising kColumns as well.
enum Column {
    kGodownId = 0,
    kGodownName = 1,
    kItemId = 2,
    kLocationId = 3,
    kLocationName = 4,
    kShipmentId = 5,
    kShipmentNo = 6,
    kAvailableQty = 7,
    kBaseQty = 8,
    kPackingTypeId = 9,
    kUnitId = 10,
    kPackingQty = 11,
    kQuantity = 12,
    kRate = 13,
    kActualRate = 14,
    kFreeQty = 15,
    kTaxPercent = 16,
    kTaxAmount = 17,
    kTaxCategory = 18,
    kCostPrice = 19,
    kAmount = 20,
};

// Each pattern is parsed once. kQtyPattern keeps five decimals, so 2.5 is written as "2.50000".
// kRatePattern writes 12.5 as "12.50" and keeps up to four decimals.
const CellPattern kQtyPattern("#0.00000");
const CellPattern kRatePattern("#0.00##");
const CellPattern kAmountPattern("##0.00##");

}  // namespace

// Ids are read back through cells::id, which takes the whole number of the cell's leading numeric
// part, and are written with std::to_string.
int64_t AllocationRow::godownId() const {
    return cells::id(item_->column(kGodownId));
}
std::string AllocationRow::godownName() const {
    return item_->column(kGodownName);
}
int64_t AllocationRow::itemId() const {
    return cells::id(item_->column(kItemId));
}
void AllocationRow::setItemId(int64_t id) {
    item_->setColumn(kItemId, std::to_string(id));
}
int64_t AllocationRow::locationId() const {
    return cells::id(item_->column(kLocationId));
}
std::string AllocationRow::locationName() const {
    return item_->column(kLocationName);
}
int64_t AllocationRow::shipmentId() const {
    return cells::id(item_->column(kShipmentId));
}
std::string AllocationRow::shipmentNo() const {
    return item_->column(kShipmentNo);
}
double AllocationRow::availableQty() const {
    return cells::number(item_->column(kAvailableQty));
}
double AllocationRow::baseQty() const {
    return cells::number(item_->column(kBaseQty));
}
int64_t AllocationRow::packingTypeId() const {
    return cells::id(item_->column(kPackingTypeId));
}
void AllocationRow::setPackingTypeId(int64_t id) {
    item_->setColumn(kPackingTypeId, std::to_string(id));
}
int64_t AllocationRow::unitId() const {
    return cells::id(item_->column(kUnitId));
}
void AllocationRow::setUnitId(int64_t id) {
    item_->setColumn(kUnitId, std::to_string(id));
}
double AllocationRow::packingQty() const {
    return cells::number(item_->column(kPackingQty));
}
void AllocationRow::setPackingQty(double qty) {
    item_->setColumnNumber(kPackingQty, qty, kQtyPattern);
}
double AllocationRow::quantity() const {
    return cells::number(item_->column(kQuantity));
}
void AllocationRow::setQuantity(double qty) {
    item_->setColumnNumber(kQuantity, qty, kQtyPattern);
}
double AllocationRow::rate() const {
    return cells::number(item_->column(kRate));
}
void AllocationRow::setRate(double rate) {
    item_->setColumnNumber(kRate, rate, kRatePattern);
}
double AllocationRow::actualRate() const {
    return cells::number(item_->column(kActualRate));
}
void AllocationRow::setActualRate(double rate) {
    item_->setColumnNumber(kActualRate, rate, kRatePattern);
}
double AllocationRow::freeQty() const {
    return cells::number(item_->column(kFreeQty));
}
void AllocationRow::setFreeQty(double qty) {
    item_->setColumnNumber(kFreeQty, qty, kQtyPattern);
}
double AllocationRow::taxPercent() const {
    return cells::number(item_->column(kTaxPercent));
}
void AllocationRow::setTaxPercent(double percent) {
    // Tax percent and tax amount have no fixed pattern; kPlainNumber writes them as numberToText
    // lays them out.
    item_->setColumnNumber(kTaxPercent, percent, kPlainNumber);
}
double AllocationRow::taxAmount() const {
    return cells::number(item_->column(kTaxAmount));
}
void AllocationRow::setTaxAmount(double tax) {
    item_->setColumnNumber(kTaxAmount, tax, kPlainNumber);
}
int64_t AllocationRow::taxCategory() const {
    return cells::id(item_->column(kTaxCategory));
}
void AllocationRow::setTaxCategory(int64_t id) {
    item_->setColumn(kTaxCategory, std::to_string(id));
}
double AllocationRow::costPrice() const {
    return cells::number(item_->column(kCostPrice));
}
void AllocationRow::setCostPrice(double price) {
    item_->setColumnNumber(kCostPrice, price, kRatePattern);
}
double AllocationRow::amount() const {
    return cells::number(item_->column(kAmount));
}
void AllocationRow::setAmount(double amount) {
    item_->setColumnNumber(kAmount, amount, kAmountPattern);
}

// Writes columns 0 to 8 except column 2 from the GodownRow's text forms, so the cells hold what
// item entry's list shows. The item id in column 2 is left for setItemId.
void AllocationRow::setPlace(const GodownRow& place) {
    item_->setColumn(kGodownId, place.godownIdText());
    item_->setColumn(kGodownName, place.godownName());
    item_->setColumn(kLocationId, place.locationIdText());
    item_->setColumn(kLocationName, place.locationName());
    item_->setColumn(kShipmentId, place.shipmentIdText());
    item_->setColumn(kShipmentNo, place.shipmentNo());
    item_->setColumn(kAvailableQty, place.availableText());
    item_->setColumn(kBaseQty, place.chosenBaseQtyText());
}

}  // namespace siq
