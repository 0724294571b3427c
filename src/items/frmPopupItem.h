#pragma once
// frmPopupItem: entry of one item line of the document open in the editor. It finds the item by
// barcode, shortcut or item code, fetches prices, shows stock per godown, checks the line and
// writes it into the editor's lists.
//
// Split by concern: frmPopupItem.cpp (controls, load, activation), popup_item_barcode.cpp
// (barcode entry, DisplayBarcodeDetails, FillFromEditorLine), popup_item_pricing.cpp (prices,
// conversions, packing change), popup_item_entry.cpp (quantity, rate, amount, discount, free
// goods), popup_item_validate.cpp, popup_item_lines.cpp (OK, AddItemLine, EditCurrentRow, the
// allocation), popup_item_godowns.cpp (lvwGodown), popup_item_navigation.cpp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/rows/bill_line.h"
#include "editor/line_entry_host.h"
#include "items/price_rules.h"
#include "platform/forms/forms.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::items {

class frmPopupItem : public forms::Form, public editor::ItemEntryScreen {
  public:
    frmPopupItem();
    ~frmPopupItem() override;

    // Makes the screen creatable by name ("frmPopupItem") on every thread.
    static void registerForm();

    forms::TextBox txtBarcode{*this, "txtBarcode"};
    forms::CommandButton cmdFetch{*this, "cmdFetch"};
    forms::TextBox txtcode{*this, "txtcode"};
    forms::TextBox txtDesc{*this, "txtDesc"};
    forms::ComboBox cboPack{*this, "cboPack"};
    forms::ComboBox cboUnit{*this, "cboUnit"};
    forms::Label lblUnitCode{*this, "lblUnitCode"};
    forms::TextBox txtPQty{*this, "txtPQty"};
    forms::TextBox txtQuantity{*this, "txtQuantity"};
    forms::TextBox txtAvailableQty{*this, "txtAvailableQty"};
    forms::Label lblavlqty{*this, "lblavlqty"};
    forms::TextBox txtRate{*this, "txtRate"};
    forms::TextBox txtActualRate{*this, "txtActualRate"};
    forms::TextBox txtwholerate{*this, "txtwholerate"};
    forms::Label lblwholerate{*this, "lblwholerate"};
    forms::TextBox txtdiscprice{*this, "txtdiscprice"};
    forms::Label lbldiscprice{*this, "lbldiscprice"};
    forms::TextBox txtDiscPer{*this, "txtDiscPer"};
    forms::TextBox txtAmount{*this, "txtAmount"};
    forms::TextBox txtcostprice{*this, "txtcostprice"};
    forms::Label lblcostprice{*this, "lblcostprice"};
    forms::TextBox txtFreeQty{*this, "txtFreeQty"};
    forms::Label lblFreeQuantity{*this, "lblFreeQuantity"};
    forms::ListView lvwGodown{*this, "lvwGodown"};
    forms::TextBox txtguarantee{*this, "txtguarantee"};
    forms::TextBox txtNotes{*this, "txtNotes"};
    forms::CommandButton cmdguarantee{*this, "cmdguarantee"};
    forms::CommandButton cmdNotes{*this, "cmdNotes"};
    forms::CommandButton cmdFirst{*this, "cmdFirst"};
    forms::CommandButton Cmdprev{*this, "Cmdprev"};
    forms::CommandButton cmdNext{*this, "cmdNext"};
    forms::CommandButton cmdLast{*this, "cmdLast"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    // The item of the line; the rate of the line handed over for editing.
    long ItemId() const { return itemId_; }
    void setItemId(long id) { itemId_ = id; }
    double PreviousRate() const { return previousRate_; }

    // Reachable by name too, for the automation surface: ItemId, PreviousRate,
    // txtBarcode_Enter, DisplayBarcodeDetails, EditCurrentRow, getConvertedPackQuantity,
    // ConvertCostPrice, ProcQtyConversion.

    // What Enter in txtBarcode does with its current text: finds the item by barcode, shortcut
    // or item code and fills the screen.
    void txtBarcode_Enter();

    // What the editor and the lookup see (line_entry_host.h).
    void acceptLines(bool accept) override { cmdOk.setEnabled(accept); }
    void takeBarcode(const std::string& barcode) override;

    // Fills the screen for one item and packing: by barcode, or (blank barcode) by item id.
    void DisplayBarcodeDetails(std::string_view barcode, long itemId = 0);
    // Writes the screen's line back over the editor's selected line.
    void EditCurrentRow();

    // Base units -> packings of the item (3 decimals, half to even); 0 without a capacity row.
    double getConvertedPackQuantity(long itemId, int packingTypeId, double value);
    // Factor from the inventory currency to the given one; 0 without an inventory rate.
    double ConvertCostPrice(int currencyId);
    // Recomputes base quantity, amount and cost price from the screen.
    void ProcQtyConversion();

    void Form_Load();

    void cmdOk_Click();
    void cmdCancel_Click();

  private:
    void addLateBoundMembers();
    void layoutControls();
    void hookEvents();
    void Form_Activate();
    void Form_KeyDown(int& keyCode, int shift);

    // Barcode entry
    void txtBarcode_KeyPress(int& keyAscii);
    void cmdFetch_Click();
    bool FindByBarcode(const std::string& text);
    bool FindByShortcut(const std::string& text);
    void FindByItemCode(const std::string& text);
    void FillFromEditorLine(int line, bool navigating);
    void FillPackings(long itemId, bool activeOnly);
    void FillUnitsOfPacking(long itemId, long packingId);
    void EnableLineEntry(bool enabled);
    void EnableQuantityEntry();

    // Pricing
    bool FetchSellingPrices(bool packingChange);
    void ShowAvailableQuantity();
    void cboPack_Click();
    double ShopNumber(std::string_view field);
    bool IsNonRestricted();

    // Godowns
    void FillGodowns();
    void PutBackChosenQuantities();
    void TakeOffIssuedQuantities();
    void ResetChosenQuantities();
    void lvwGodown_DblClick();
    void lvwGodown_KeyDown(int keyCode);
    void ShowGodownTips(forms::ListItem& row);

    // Quantity, rate, amount, discount, free goods
    void txtNumber_KeyPress(forms::TextBox& box, int& keyAscii);
    void txtPQty_LostFocus();
    void txtRate_LostFocus();
    void txtAmount_LostFocus();
    void txtDiscPer_LostFocus();
    void CalcDiscountPercent();
    void ApplyDiscountPercent();
    void CheckRateDiscount();
    void ShowFreeQuantity(long itemId, double quantity);
    double GetFreeQuantityLimit(long itemId, double quantity);
    void ShowTip(forms::TextBox& box, const char* pattern);

    // Accepting a line
    bool ValidateItemLine();
    bool ItemAlreadyInList(long itemId);
    void AddItemLine();
    bool PrepareLine();
    void WriteLine(BillLine line, int lineNumber);
    void WriteAllocation();
    void RemoveAllocationOf(long itemId, long packingTypeId);

    // Navigation
    void Navigate(int step);  // -2 first, -1 previous, 1 next, 2 last
    int CurrentLinePosition();
    void cmdguarantee_Click();
    void cmdNotes_Click();

    bool filling_ = false;  // the screen is being filled by code, not by the person
    long baseUnitId_ = 0;
    std::string baseUnitName_;
    // Item and packing of the edited line as it was handed over, whose allocation rows the
    // rewrite replaces.
    long editedItemId_ = 0;
    long editedPackingId_ = 0;

    long itemId_ = 0;
    double previousRate_ = 0;
    double taxPerUnit_ = 0, taxAmount_ = 0, rateWithTax_ = 0, amountWithTax_ = 0;
    double blockPrice_ = 0;
    bool firstActivation_ = true;
    bool rateEditable_ = false;  // what the shop's rate editing left at load
    bool discountEditable_ = false;
    std::optional<suite::CommonDb> objDB_;
    std::optional<suite::CommonGen> objGen_;
};

}  // namespace siq::items
