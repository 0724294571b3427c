/*
 * Maps an other-charge line's five fields to fixed cells of the wrapped list item and totals the
 * charges. Amounts are written as "#0.00##" or kept as typed through setAmountText, and are read
 * back through cells::number either way. The heading table gives the list its columns, with the
 * account id hidden at width 0.
 */
#include "common/rows/charge_line.h"

#include "common/format.h"
#include "common/rows/cell_pattern.h"
#include "common/rows/cell_text.h"

namespace siq {

namespace {

enum Column { kLineNumber = 0, kAccountName = 1, kDescription = 2, kAmount = 3, kAccountId = 4 };

constexpr ColumnHeading kHeadings[] = {
    {"Code", 700, false},   {"Account", 2600, false}, {"Description", 3600, false},
    {"Amount", 1300, true}, {"AccountID", 0, false},
};

// Writes 12.5 as "12.50" and 3.14159 as "3.1416", keeping two to four decimals.
const CellPattern kAmountPattern("#0.00##");
const NumberPattern kAmountTip("###,###,##0.00######");

}  // namespace

void ChargeLine::addColumnHeaders(forms::ListView& list) {
    addColumnHeadings(list, kHeadings);
}

std::string ChargeLine::lineNumber() const {
    return item_->column(kLineNumber);
}
void ChargeLine::setLineNumber(long number) {
    item_->setColumn(kLineNumber, std::to_string(number));
}
std::string ChargeLine::accountName() const {
    return item_->column(kAccountName);
}
void ChargeLine::setAccountName(std::string text) {
    item_->setColumn(kAccountName, std::move(text));
}
std::string ChargeLine::description() const {
    return item_->column(kDescription);
}
void ChargeLine::setDescription(std::string text) {
    item_->setColumn(kDescription, std::move(text));
}
double ChargeLine::amount() const {
    return cells::number(item_->column(kAmount));
}
std::string ChargeLine::amountText() const {
    return item_->column(kAmount);
}
void ChargeLine::setAmount(double amount) {
    item_->setColumnNumber(kAmount, amount, kAmountPattern);
}
void ChargeLine::setAmountText(std::string typed) {
    item_->setColumn(kAmount, std::move(typed));
}
int64_t ChargeLine::accountId() const {
    return cells::id(item_->column(kAccountId));
}
void ChargeLine::setAccountId(int64_t id) {
    item_->setColumn(kAccountId, std::to_string(id));
}

void ChargeLine::showTips() {
    item_->ListSubItems(kAmount).ToolTipText =
        formatNumber(val(item_->SubItems(kAmount)), kAmountTip);
}

// Walks the rows of lvwOthers in list order and adds each amount as cells::number reads it; an
// empty list totals 0.
double chargeTotal(const forms::ListView& lvwOthers) {
    double total = 0;
    for (ChargeLine line : ChargeLines(lvwOthers)) total += line.amount();
    return total;
}

}  // namespace siq
