#pragma once
// One item line of the editor's lvwBillItems. The only code that knows the list's columns and
// how each cell is written; every reader and writer of the list goes through it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/rows/list_rows.h"
#include "platform/automation/variant.h"

namespace siq {

class BillLine {
  public:
    // Columns written for a line added by item entry (0 to 29) and for one it replaces (0 to 31).
    static constexpr int kNewLineColumns = 30;
    static constexpr int kColumns = 32;
    // Blank cells for inserting a line through the general component before filling it.
    static std::vector<Variant> blankCells(int columns = kNewLineColumns);

    // The list's columns, and the headings that follow a column.
    static void addColumnHeaders(forms::ListView& list);
    static void hideCostPrice(forms::ListView& list);
    static void setAmountHeading(forms::ListView& list, std::string heading);

    explicit BillLine(forms::ListItem& item) : item_(&item) {}
    forms::ListItem& item() const { return *item_; }
    int index() const { return item_->Index(); }

    std::string lineNumber() const;  // column 0
    void setLineNumber(long number);
    std::string code() const;  // 1, the code typed on entry
    void setCode(std::string code);
    std::string description() const;  // 2
    void setDescription(std::string text);
    std::string packingName() const;  // 3
    void setPackingName(std::string text);
    std::string unitName() const;  // 4
    void setUnitName(std::string text);
    double packingQty() const;  // 5, "##0.000"
    std::string packingQtyText() const;
    bool packingQtyBlank() const;
    void setPackingQty(double qty);
    std::string baseUnitName() const;  // 6
    void setBaseUnitName(std::string text);
    double quantity() const;  // 7, base units, "##0.000"
    std::string quantityText() const;
    void setQuantity(double qty);
    // 5 and 7 of a returned line changed on the return entry screen, "#0.00##" as that screen
    // writes them back.
    void setChangedReturnQuantities(double packs, double base);
    double rate() const;  // 8, per packing with tax, "#0.00##"
    void setRate(double rate);
    // 9, with tax, "##0.00##"; a returned line shows it in parentheses, "(#0.00##)", and reads
    // back as the amount inside them.
    double amount() const;
    std::string amountText() const;
    bool amountInParentheses() const;
    void setAmount(double amount);
    void setReturnedAmount(double amount);
    int64_t itemId() const;  // 10
    void setItemId(int64_t id);
    int64_t packingTypeId() const;  // 11
    void setPackingTypeId(int64_t id);
    int64_t unitId() const;  // 12
    void setUnitId(int64_t id);
    double actualRate() const;  // 13, "#0.00##"
    std::string actualRateText() const;
    void setActualRate(double rate);
    void setActualRateText(std::string typed);  // as the rate box holds it
    bool isReturned() const;                    // 14: 1 on a line being returned, 0 otherwise
    void setReturned(bool returned);
    double loadedAmount() const;  // 15, "##0.00##"; parentheses read as in column 9
    std::string loadedAmountText() const;
    void setLoadedAmount(double amount);
    std::string note() const;  // 16
    void setNote(std::string text);
    int64_t godownId() const;  // 17, of a returned line; a single blank on a sold one
    void setGodownId(int64_t id);
    void setNoGodown();
    double returnedInvoiceId() const;  // 18, the returned invoice on a returned line
    void setReturnedInvoiceId(int64_t id);
    // 18 on a line loaded from the database: `idquantity` as stored, which on a returned line is
    // the returned invoice's id.
    void setStoredIdQuantity(double value);
    double costPrice() const;  // 19, "#0.00##"
    std::string costPriceText() const;
    void setCostPrice(double price);
    void setCostPriceText(std::string typed);  // as the cost box holds it
    double blockPrice() const;                 // 20, "#0.00##"; empty when the database had Null
    void setBlockPrice(double price);
    void setBlockPrice(const Variant& price);
    std::string guarantee() const;  // 21
    void setGuarantee(std::string text);
    std::string itemCode() const;  // 22
    void setItemCode(std::string code);
    double freeQty() const;  // 23, "#0.000"
    std::string freeQtyText() const;
    bool freeQtyBlank() const;
    void setFreeQty(double qty);
    double taxPercent() const;  // 24
    void setTaxPercent(double percent);
    double taxPerUnit() const;  // 25
    void setTaxPerUnit(double tax);
    double taxAmount() const;  // 26
    void setTaxAmount(double tax);
    int64_t taxCategory() const;  // 27
    void setTaxCategory(int64_t id);
    double rateWithoutTax() const;  // 28, "#0.00##"
    void setRateWithoutTax(double rate);
    double amountWithoutTax() const;  // 29, "##0.00##"
    void setAmountWithoutTax(double amount);

    // Tool tips of the quantity and amount cells, as a click on the line shows them.
    void showTips();

  private:
    forms::ListItem* item_;
};

using BillLines = ListRows<BillLine>;

}  // namespace siq
