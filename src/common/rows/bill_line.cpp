/*
 * Binds each field of an item line to a fixed cell of the wrapped list item, so callers use named
 * getters and setters. Readers parse cell text with the shared cell readers; the amount columns go
 * through cells::amount, so a returned line's parenthesised amount reads as its plain value.
 * Writers store ids as decimal text and numbers through a pattern fixed per column. Several
 * columns also have text getters and setters that keep what the clerk typed. The heading table
 * drives the list's columns, and the static_assert holds it to kColumns.
 */
#include "common/rows/bill_line.h"

#include "common/format.h"
#include "common/rows/cell_pattern.h"
#include "common/rows/cell_text.h"

namespace siq {

namespace {

// Columns of a line; column 0 is the line's own text.
enum Column {
    // Cell positions in the wrapped item. The heading table below must list one heading per
    // position in this order, plus columns 30 and 31.
    kLineNumber = 0,
    kCode = 1,
    kDescription = 2,
    kPackingName = 3,
    kUnitName = 4,
    kPackingQty = 5,
    kBaseUnitName = 6,
    kQuantity = 7,
    kRate = 8,
    kAmount = 9,
    kItemId = 10,
    kPackingTypeId = 11,
    kUnitId = 12,
    kActualRate = 13,
    kReturned = 14,
    kLoadedAmount = 15,
    kNote = 16,
    kGodownId = 17,
    kReturnedInvoiceId = 18,  // stored as idquantity of the returned line
    kCostPrice = 19,
    kBlockPrice = 20,
    kGuarantee = 21,
    kItemCode = 22,
    kFreeQty = 23,
    kTaxPercent = 24,
    kTaxPerUnit = 25,
    kTaxAmount = 26,
    kTaxCategory = 27,
    kRateWithoutTax = 28,
    kAmountWithoutTax = 29,
};

// ##0.000 writes 2.5 as "2.500". The parentheses of kReturnedAmountPattern are literal, so 12.5 is
// written as "(12.50)", which cells::amount reads back as 12.5.
const CellPattern kQtyPattern("##0.000");
const CellPattern kRatePattern("#0.00##");
const CellPattern kAmountPattern("##0.00##");
const CellPattern kReturnedAmountPattern("(#0.00##)");
const CellPattern kFreeQtyPattern("#0.000");
const NumberPattern kQuantityTip("###,###,##0.000#####");
const NumberPattern kAmountTip("###,###,##0.00######");

// What the clerk sees of a line; ids and working values keep width 0, as do the columns past
// the table (30, 31).
constexpr ColumnHeading kHeadings[] = {
    {"SlNo", 500, false},
    {"Code", 1100, false},
    {"Description", 3000, false},
    {"Packing", 900, false},
    {"Unit", 800, false},
    {"Pack Qty", 900, true},
    {"Base Unit", 800, false},
    {"Qty", 900, true},
    {"Rate", 1000, true},
    {"Amount", 1200, true},
    {"ItemId", 0, false},
    {"PackingId", 0, false},
    {"UnitId", 0, false},
    {"Actual Rate", 0, true},
    {"Returned", 0, false},
    {"Loaded", 0, true},
    {"Note", 1500, false},
    {"GodownId", 0, false},
    {"InvoiceId", 0, false},
    {"Cost Price", 1000, true},
    {"Block Price", 1000, true},
    {"Guarantee", 1200, false},
    {"Item Code", 0, false},
    {"Free Qty", 800, true},
    {"Tax %", 700, true},
    {"Tax/Unit", 0, true},
    {"Tax", 900, true},
    {"TaxCategory", 0, false},
    {"Rate w/o Tax", 0, true},
    {"Amount w/o Tax", 0, true},
    {"", 0, false},
    {"", 0, false},
};
// Keeps the heading table at exactly kColumns (32) entries, so a column added to the enum without
// a heading fails to compile.
static_assert(std::size(kHeadings) == BillLine::kColumns);

}  // namespace

// A column's header is 1-based: header c + 1 heads column c.
void BillLine::addColumnHeaders(forms::ListView& list) {
    addColumnHeadings(list, kHeadings);
}
void BillLine::hideCostPrice(forms::ListView& list) {
    // Headers are 1-based, so column 19 is header 20. A width of 0 hides the cost price but leaves
    // its cell readable.
    list.ColumnHeaders.Item(kCostPrice + 1).setWidth(0);
}
void BillLine::setAmountHeading(forms::ListView& list, std::string heading) {
    list.ColumnHeaders.Item(kAmount + 1).setText(std::move(heading));
}

// One empty text cell per column. The default of kNewLineColumns (30) covers a line from item
// entry; pass kColumns for one that replaces a line.
std::vector<Variant> BillLine::blankCells(int columns) {
    return std::vector<Variant>(static_cast<size_t>(columns), Variant(std::string()));
}

std::string BillLine::code() const {
    return item_->column(kCode);
}
void BillLine::setCode(std::string text) {
    item_->setColumn(kCode, std::move(text));
}
std::string BillLine::description() const {
    return item_->column(kDescription);
}
void BillLine::setDescription(std::string text) {
    item_->setColumn(kDescription, std::move(text));
}
std::string BillLine::packingName() const {
    return item_->column(kPackingName);
}
void BillLine::setPackingName(std::string text) {
    item_->setColumn(kPackingName, std::move(text));
}
std::string BillLine::unitName() const {
    return item_->column(kUnitName);
}
void BillLine::setUnitName(std::string text) {
    item_->setColumn(kUnitName, std::move(text));
}
std::string BillLine::baseUnitName() const {
    return item_->column(kBaseUnitName);
}
void BillLine::setBaseUnitName(std::string text) {
    item_->setColumn(kBaseUnitName, std::move(text));
}
std::string BillLine::note() const {
    return item_->column(kNote);
}
void BillLine::setNote(std::string text) {
    item_->setColumn(kNote, std::move(text));
}
std::string BillLine::guarantee() const {
    return item_->column(kGuarantee);
}
void BillLine::setGuarantee(std::string text) {
    item_->setColumn(kGuarantee, std::move(text));
}
std::string BillLine::itemCode() const {
    return item_->column(kItemCode);
}
void BillLine::setItemCode(std::string text) {
    item_->setColumn(kItemCode, std::move(text));
}

std::string BillLine::lineNumber() const {
    return item_->column(kLineNumber);
}
void BillLine::setLineNumber(long number) {
    item_->setColumn(kLineNumber, std::to_string(number));
}

double BillLine::packingQty() const {
    return cells::number(item_->column(kPackingQty));
}
std::string BillLine::packingQtyText() const {
    return item_->column(kPackingQty);
}
bool BillLine::packingQtyBlank() const {
    return cells::blank(item_->column(kPackingQty));
}
void BillLine::setPackingQty(double qty) {
    item_->setColumnNumber(kPackingQty, qty, kQtyPattern);
}

double BillLine::quantity() const {
    return cells::number(item_->column(kQuantity));
}
std::string BillLine::quantityText() const {
    return item_->column(kQuantity);
}
void BillLine::setQuantity(double qty) {
    item_->setColumnNumber(kQuantity, qty, kQtyPattern);
}
// Uses kRatePattern rather than kQtyPattern, so a changed return quantity of 2.5 shows as "2.50",
// not "2.500".
void BillLine::setChangedReturnQuantities(double packs, double base) {
    item_->setColumnNumber(kPackingQty, packs, kRatePattern);
    item_->setColumnNumber(kQuantity, base, kRatePattern);
}

double BillLine::rate() const {
    return cells::number(item_->column(kRate));
}
void BillLine::setRate(double rate) {
    item_->setColumnNumber(kRate, rate, kRatePattern);
}

double BillLine::amount() const {
    // cells::amount drops one leading "(" before parsing, so "(12.50)" and "12.50" both give 12.5.
    // Use amountInParentheses to tell them apart.
    return cells::amount(item_->column(kAmount));
}
std::string BillLine::amountText() const {
    return item_->column(kAmount);
}
bool BillLine::amountInParentheses() const {
    return cells::inParentheses(item_->column(kAmount));
}
void BillLine::setAmount(double amount) {
    item_->setColumnNumber(kAmount, amount, kAmountPattern);
}
// Same column as setAmount, but wrapped in parentheses to mark the line as returned.
void BillLine::setReturnedAmount(double amount) {
    item_->setColumnNumber(kAmount, amount, kReturnedAmountPattern);
}

int64_t BillLine::itemId() const {
    return cells::id(item_->column(kItemId));
}
void BillLine::setItemId(int64_t id) {
    item_->setColumn(kItemId, std::to_string(id));
}
int64_t BillLine::packingTypeId() const {
    return cells::id(item_->column(kPackingTypeId));
}
void BillLine::setPackingTypeId(int64_t id) {
    item_->setColumn(kPackingTypeId, std::to_string(id));
}
int64_t BillLine::unitId() const {
    return cells::id(item_->column(kUnitId));
}
void BillLine::setUnitId(int64_t id) {
    item_->setColumn(kUnitId, std::to_string(id));
}

double BillLine::actualRate() const {
    return cells::number(item_->column(kActualRate));
}
std::string BillLine::actualRateText() const {
    return item_->column(kActualRate);
}
void BillLine::setActualRate(double rate) {
    item_->setColumnNumber(kActualRate, rate, kRatePattern);
}
void BillLine::setActualRateText(std::string typed) {
    item_->setColumn(kActualRate, std::move(typed));
}

// Any non-zero number in the cell counts as returned; setReturned writes only "1" or "0".
bool BillLine::isReturned() const {
    return cells::number(item_->column(kReturned)) != 0;
}
void BillLine::setReturned(bool returned) {
    item_->setColumn(kReturned, returned ? "1" : "0");
}

double BillLine::loadedAmount() const {
    return cells::amount(item_->column(kLoadedAmount));
}
std::string BillLine::loadedAmountText() const {
    return item_->column(kLoadedAmount);
}
void BillLine::setLoadedAmount(double amount) {
    item_->setColumnNumber(kLoadedAmount, amount, kAmountPattern);
}

int64_t BillLine::godownId() const {
    return cells::id(item_->column(kGodownId));
}
void BillLine::setGodownId(int64_t id) {
    item_->setColumn(kGodownId, std::to_string(id));
}
// A single blank rather than an empty string; this is what a sold line holds in column 17.
void BillLine::setNoGodown() {
    item_->setColumn(kGodownId, " ");
}

// Read as a plain number, not through cells::id, so a non-whole idquantity written by
// setStoredIdQuantity comes back as written.
double BillLine::returnedInvoiceId() const {
    return cells::number(item_->column(kReturnedInvoiceId));
}
void BillLine::setReturnedInvoiceId(int64_t id) {
    item_->setColumn(kReturnedInvoiceId, std::to_string(id));
}
void BillLine::setStoredIdQuantity(double value) {
    item_->setColumnNumber(kReturnedInvoiceId, value, kPlainNumber);
}

double BillLine::costPrice() const {
    return cells::number(item_->column(kCostPrice));
}
std::string BillLine::costPriceText() const {
    return item_->column(kCostPrice);
}
void BillLine::setCostPrice(double price) {
    item_->setColumnNumber(kCostPrice, price, kRatePattern);
}
void BillLine::setCostPriceText(std::string typed) {
    item_->setColumn(kCostPrice, std::move(typed));
}

double BillLine::blockPrice() const {
    return cells::number(item_->column(kBlockPrice));
}
void BillLine::setBlockPrice(double price) {
    item_->setColumnNumber(kBlockPrice, price, kRatePattern);
}
void BillLine::setBlockPrice(const Variant& price) {
    // A Null or Empty price from the database leaves the cell empty. Any other value is converted
    // to a double and written as "#0.00##".
    if (price.isNull() || price.isEmpty())
        item_->setColumn(kBlockPrice, "");
    else
        setBlockPrice(price.toDouble());
}

double BillLine::freeQty() const {
    return cells::number(item_->column(kFreeQty));
}
std::string BillLine::freeQtyText() const {
    return item_->column(kFreeQty);
}
bool BillLine::freeQtyBlank() const {
    return cells::blank(item_->column(kFreeQty));
}
void BillLine::setFreeQty(double qty) {
    item_->setColumnNumber(kFreeQty, qty, kFreeQtyPattern);
}

double BillLine::taxPercent() const {
    return cells::number(item_->column(kTaxPercent));
}
void BillLine::setTaxPercent(double percent) {
    item_->setColumnNumber(kTaxPercent, percent, kPlainNumber);
}
double BillLine::taxPerUnit() const {
    return cells::number(item_->column(kTaxPerUnit));
}
void BillLine::setTaxPerUnit(double tax) {
    item_->setColumnNumber(kTaxPerUnit, tax, kPlainNumber);
}
double BillLine::taxAmount() const {
    return cells::number(item_->column(kTaxAmount));
}
void BillLine::setTaxAmount(double tax) {
    item_->setColumnNumber(kTaxAmount, tax, kPlainNumber);
}
int64_t BillLine::taxCategory() const {
    return cells::id(item_->column(kTaxCategory));
}
void BillLine::setTaxCategory(int64_t id) {
    item_->setColumn(kTaxCategory, std::to_string(id));
}

double BillLine::rateWithoutTax() const {
    return cells::number(item_->column(kRateWithoutTax));
}
void BillLine::setRateWithoutTax(double rate) {
    item_->setColumnNumber(kRateWithoutTax, rate, kRatePattern);
}
double BillLine::amountWithoutTax() const {
    return cells::number(item_->column(kAmountWithoutTax));
}
void BillLine::setAmountWithoutTax(double amount) {
    item_->setColumnNumber(kAmountWithoutTax, amount, kAmountPattern);
}

void BillLine::showTips() {
    // Tips show the full value with thousands separators, for example a quantity of 1234.5 as
    // "1,234.500" and an amount of 1234567.5 as "1,234,567.50". Each tip is read back from the
    // cell's current text.
    for (int c : {kPackingQty, kQuantity, kFreeQty})
        item_->ListSubItems(c).ToolTipText = formatNumber(val(item_->SubItems(c)), kQuantityTip);
    for (int c : {kRate, kAmount, kActualRate, kLoadedAmount, kCostPrice, kBlockPrice, kTaxAmount})
        item_->ListSubItems(c).ToolTipText = formatNumber(val(item_->SubItems(c)), kAmountTip);
}

}  // namespace siq
