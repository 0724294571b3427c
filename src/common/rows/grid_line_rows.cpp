/*
 * Gives typed access to the rows of three grids: a returned line's quantities per stock location,
 * its quantities per expiry date, and the expiry dates a despatch issued. Each row object holds
 * only the grid and a row number, and it reads or writes cells through TextMatrix at the column
 * that its enum names. Number setters format with "#0.000", and number getters parse the cell back
 * with cells::number. Packing type ids travel as Variant, so an empty cell and an id can be told
 * apart. The despatched rows take text exactly as the despatch stored it, with no formatting.
 */
#include "common/rows/grid_line_rows.h"

#include "common/format.h"
#include "common/rows/cell_text.h"

namespace siq {

namespace {

// Column 0 is not named here, so no accessor reads or writes it; kColumns in the header is 8, the
// highest index here plus one.
enum LocationColumn {
    kLocName = 1,
    kLocItemQty = 2,
    kLocLocationId = 3,
    kLocPackingTypeId = 4,
    kLocPackingQty = 5,
    kLocItemId = 6,
    kLocFreeQty = 7,
};

// ExpiryRow addresses columns 1 to 5 and 7; no accessor reads or writes column 6.
enum ExpiryColumn {
    kExpDate = 1,
    kExpItemQty = 2,
    kExpPackingTypeId = 3,
    kExpPackingQty = 4,
    kExpItemId = 5,
    kExpFreeQty = 7,
};

// Each value except itemId is written as text, so the despatch's own formatting reaches the grid
// unchanged.
enum DespatchedExpiryColumn {
    kIssSerial = 0,
    kIssDate = 1,
    kIssItemQty = 2,
    kIssPackingTypeId = 3,
    kIssPackingQty = 4,
    kIssItemId = 5,
};

// For example, setItemQty(2.5) writes "2.500", and itemQty() then reads back 2.5.
constexpr const char* kQtyPattern = "#0.000";

// A blank cell gives Null instead of an id, so "no packing" stays apart from an id of 0; any other
// text is parsed by cells::id.
Variant optionalIdCell(const std::string& text) {
    if (cells::blank(text)) return Variant::null();
    return Variant(static_cast<long long>(cells::id(text)));
}

}  // namespace

std::string LocationRow::locationName() const {
    return grid_->TextMatrix(row_, kLocName);
}
void LocationRow::setLocationName(std::string text) {
    grid_->setTextMatrix(row_, kLocName, std::move(text));
}
double LocationRow::itemQty() const {
    return cells::number(grid_->TextMatrix(row_, kLocItemQty));
}
std::string LocationRow::itemQtyText() const {
    return grid_->TextMatrix(row_, kLocItemQty);
}
void LocationRow::setItemQty(double qty) {
    grid_->setTextMatrix(row_, kLocItemQty, formatNumber(qty, kQtyPattern));
}
int64_t LocationRow::locationId() const {
    return cells::id(grid_->TextMatrix(row_, kLocLocationId));
}
std::string LocationRow::locationIdText() const {
    return grid_->TextMatrix(row_, kLocLocationId);
}
void LocationRow::setLocationId(int64_t id) {
    grid_->setTextMatrix(row_, kLocLocationId, std::to_string(id));
}
Variant LocationRow::packingTypeId() const {
    return optionalIdCell(grid_->TextMatrix(row_, kLocPackingTypeId));
}
// cells::optionalId turns an empty or Null Variant into "" and an id into its text, so
// packingTypeId reads back the same value.
void LocationRow::setPackingTypeId(const Variant& id) {
    grid_->setTextMatrix(row_, kLocPackingTypeId, cells::optionalId(id));
}
double LocationRow::packingQty() const {
    return cells::number(grid_->TextMatrix(row_, kLocPackingQty));
}
void LocationRow::setPackingQty(double qty) {
    grid_->setTextMatrix(row_, kLocPackingQty, formatNumber(qty, kQtyPattern));
}
int64_t LocationRow::itemId() const {
    return cells::id(grid_->TextMatrix(row_, kLocItemId));
}
std::string LocationRow::itemIdText() const {
    return grid_->TextMatrix(row_, kLocItemId);
}
void LocationRow::setItemId(int64_t id) {
    grid_->setTextMatrix(row_, kLocItemId, std::to_string(id));
}
double LocationRow::freeQty() const {
    return cells::number(grid_->TextMatrix(row_, kLocFreeQty));
}
void LocationRow::setFreeQty(double qty) {
    grid_->setTextMatrix(row_, kLocFreeQty, formatNumber(qty, kQtyPattern));
}

// The item id must match, and a row with no packing type matches any packing; for example, a row
// of item 7 with a blank packing answers true for isOf(7, 3) and isOf(7, 5), but false for isOf(8,
// 3).
bool LocationRow::isOf(int64_t itemId, int64_t packingTypeId) const {
    // A grid with 6 or fewer columns has no item id column, so no row in it matches anything, and
    // the cell is never read.
    if (grid_->Cols() <= kLocItemId) return false;
    const Variant packing = this->packingTypeId();
    return this->itemId() == itemId && (packing.isNull() || packing.toInt() == packingTypeId);
}

std::string ExpiryRow::expiryDate() const {
    return grid_->TextMatrix(row_, kExpDate);
}
void ExpiryRow::setExpiryDate(std::string text) {
    grid_->setTextMatrix(row_, kExpDate, std::move(text));
}
double ExpiryRow::itemQty() const {
    return cells::number(grid_->TextMatrix(row_, kExpItemQty));
}
std::string ExpiryRow::itemQtyText() const {
    return grid_->TextMatrix(row_, kExpItemQty);
}
void ExpiryRow::setItemQty(double qty) {
    grid_->setTextMatrix(row_, kExpItemQty, formatNumber(qty, kQtyPattern));
}
Variant ExpiryRow::packingTypeId() const {
    return optionalIdCell(grid_->TextMatrix(row_, kExpPackingTypeId));
}
void ExpiryRow::setPackingTypeId(const Variant& id) {
    grid_->setTextMatrix(row_, kExpPackingTypeId, cells::optionalId(id));
}
double ExpiryRow::packingQty() const {
    return cells::number(grid_->TextMatrix(row_, kExpPackingQty));
}
void ExpiryRow::setPackingQty(double qty) {
    grid_->setTextMatrix(row_, kExpPackingQty, formatNumber(qty, kQtyPattern));
}
int64_t ExpiryRow::itemId() const {
    return cells::id(grid_->TextMatrix(row_, kExpItemId));
}
void ExpiryRow::setItemId(int64_t id) {
    grid_->setTextMatrix(row_, kExpItemId, std::to_string(id));
}
double ExpiryRow::freeQty() const {
    return cells::number(grid_->TextMatrix(row_, kExpFreeQty));
}
void ExpiryRow::setFreeQty(double qty) {
    grid_->setTextMatrix(row_, kExpFreeQty, formatNumber(qty, kQtyPattern));
}

// These setters store the given text as it is, with no number pattern, unlike the setters of
// LocationRow and ExpiryRow.
void DespatchedExpiryRow::setSerial(int serial) {
    grid_->setTextMatrix(row_, kIssSerial, std::to_string(serial));
}
std::string DespatchedExpiryRow::expiryDate() const {
    return grid_->TextMatrix(row_, kIssDate);
}
void DespatchedExpiryRow::setExpiryDate(std::string text) {
    grid_->setTextMatrix(row_, kIssDate, std::move(text));
}
void DespatchedExpiryRow::setItemQtyText(std::string text) {
    grid_->setTextMatrix(row_, kIssItemQty, std::move(text));
}
void DespatchedExpiryRow::setPackingTypeIdText(std::string text) {
    grid_->setTextMatrix(row_, kIssPackingTypeId, std::move(text));
}
void DespatchedExpiryRow::setPackingQtyText(std::string text) {
    grid_->setTextMatrix(row_, kIssPackingQty, std::move(text));
}
// The item id is parsed from whatever text setItemIdText stored.
int64_t DespatchedExpiryRow::itemId() const {
    return cells::id(grid_->TextMatrix(row_, kIssItemId));
}
void DespatchedExpiryRow::setItemIdText(std::string text) {
    grid_->setTextMatrix(row_, kIssItemId, std::move(text));
}

}  // namespace siq
