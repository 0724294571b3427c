#pragma once
// One other charge of the editor's lvwOthers; the only code that knows the list's columns.
#include <cstdint>
#include <string>
#include <vector>

#include "common/rows/list_rows.h"
#include "platform/automation/variant.h"

namespace siq {

class ChargeLine {
  public:
    static constexpr int kColumns = 5;
    static std::vector<Variant> blankCells() {
        return std::vector<Variant>(kColumns, Variant(std::string()));
    }

    static void addColumnHeaders(forms::ListView& list);

    explicit ChargeLine(forms::ListItem& item) : item_(&item) {}
    forms::ListItem& item() const { return *item_; }
    int index() const { return item_->Index(); }

    std::string lineNumber() const;  // column 0: 1, 2, ...
    void setLineNumber(long number);
    std::string accountName() const;  // 1: as the account list shows it
    void setAccountName(std::string text);
    std::string description() const;  // 2: what is stored
    void setDescription(std::string text);
    double amount() const;  // 3, "#0.00##"
    std::string amountText() const;
    void setAmount(double amount);
    void setAmountText(std::string typed);  // as the amount box holds it
    int64_t accountId() const;              // 4
    void setAccountId(int64_t id);

    void showTips();  // the amount's tool tip, as a click on the line shows it

  private:
    forms::ListItem* item_;
};

using ChargeLines = ListRows<ChargeLine>;

// The charge total: the sum of the amounts.
double chargeTotal(const forms::ListView& lvwOthers);

}  // namespace siq
