#pragma once
// frmINV: the special-invoice editor. One document's header, its item lines and other charges,
// the totals, discounts and amount received. The register shows it (New / Edit); item entry
// and other-charges entry read and write its public members directly.
//
// The class is split over several files by concern: frmINV.cpp (controls and layout),
// frmINV_load.cpp (load and activation), frmINV_header.cpp (header handlers and keys),
// frmINV_rates.cpp (exchange rates), frmINV_lists.cpp (list actions), frmINV_totals.cpp,
// frmINV_discount.cpp and frmINV_received.cpp.
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/forms.h"

namespace siq {
class Dispatch;
}

namespace siq::editor {

// Columns of an item line in lvwBillItems (column 0 is the line's own text).
namespace billcol {
inline constexpr int kDescription = 2;
inline constexpr int kPackingQty = 5;
inline constexpr int kQuantity = 7;
inline constexpr int kRate = 8;
inline constexpr int kAmount = 9;
inline constexpr int kItemId = 10;
inline constexpr int kPackingTypeId = 11;
inline constexpr int kUnitId = 12;
inline constexpr int kActualRate = 13;
inline constexpr int kReturned = 14;
inline constexpr int kLoadedAmount = 15;
inline constexpr int kNote = 16;
inline constexpr int kGodownId = 17;
inline constexpr int kReturnedInvoice = 18;
inline constexpr int kCostPrice = 19;
inline constexpr int kBlockPrice = 20;
inline constexpr int kGuarantee = 21;
inline constexpr int kItemCode = 22;
inline constexpr int kFreeQty = 23;
inline constexpr int kTaxPercent = 24;
inline constexpr int kTaxPerUnit = 25;
inline constexpr int kTaxAmount = 26;
inline constexpr int kTaxCategory = 27;
inline constexpr int kRateWithoutTax = 28;
inline constexpr int kColumns = 32;
}  // namespace billcol

inline constexpr int kAllLinesColumns = 21;  // lvwAll

// The two ShopSetting.txt switches the editor reads at load; item entry reads them too.
struct EditorSettings {
    int GodownDesWithParentDep = 0;
    int NeedDiscount = 0;
};
EditorSettings& editorSettings();  // this thread's copy

class frmINV : public forms::Form {
  public:
    frmINV();
    ~frmINV() override;

    // Makes the editor creatable by name ("frmINV") on every thread.
    static void registerForm();

    // Line mode read and set by item entry and other-charges entry: "N" new line, "E" change
    // the selected line.
    std::string strLineMode = "N";

    // Header
    forms::ComboBox cboCustomer{*this, "cboCustomer"};
    forms::Label lblCustomer{*this, "lblCustomer"};
    forms::TextBox txtCustCard{*this, "txtCustCard"};
    forms::TextBox txtCustomerName{*this, "txtCustomerName"};
    forms::TextBox txtAddress{*this, "txtAddress"};
    forms::ComboBox cboSalesperson{*this, "cboSalesperson"};
    forms::ComboBox cboBankCash{*this, "cboBankCash"};
    forms::Label lblBankCash{*this, "lblBankCash"};
    forms::CheckBox chkCash{*this, "chkCash"};
    forms::OptionButton optCash{*this, "optCash"};
    forms::OptionButton optCredit{*this, "optCredit"};
    forms::TextBox txtChequeNo{*this, "txtChequeNo"};
    forms::ComboBox cboCurrency{*this, "cboCurrency"};
    forms::TextBox txtExchangeRate{*this, "txtExchangeRate"};
    forms::Frame fraDuedate{*this, "fraDuedate"};
    forms::DatePicker dtpDueDate{*this, "dtpDueDate"};
    forms::Label lblBillNo{*this, "lblBillNo"};
    forms::TextBox txtBillNo{*this, "txtBillNo"};
    forms::TextBox txtProcessDate{*this, "txtProcessDate"};
    forms::TextBox txtRefno{*this, "txtRefno"};
    forms::TextBox txtRemark{*this, "txtRemark"};
    forms::CheckBox chkProforma{*this, "chkProforma"};
    forms::ComboBox cboProforma{*this, "cboProforma"};
    forms::CheckBox chktransFinished{*this, "chktransFinished"};
    forms::TextBox txtReturnNo{*this, "txtReturnNo"};
    forms::Label lblReturnNo{*this, "lblReturnNo"};
    forms::CommandButton cmdReturn{*this, "cmdReturn"};
    forms::CommandButton cmdpreview{*this, "cmdpreview"};
    forms::ComboBox cboDiscountAcc{*this, "cboDiscountAcc"};
    forms::TabControl SSTab{*this, "SSTab", 2};

    // Lines
    forms::ListView lvwBillItems{*this, "lvwBillItems"};
    forms::ListView lvwOthers{*this, "lvwOthers"};
    forms::ListView lvwAll{*this, "lvwAll"};
    forms::FlexGrid flxLocations{*this, "flxLocations"};
    forms::FlexGrid flxexpiry{*this, "flxexpiry"};
    forms::Menu mnuPopup{*this, "mnuPopup"};
    forms::Menu mnuAdd{*this, "mnuAdd", &mnuPopup};
    forms::Menu mnuEdit{*this, "mnuEdit", &mnuPopup};
    forms::Menu mnuDelete{*this, "mnuDelete", &mnuPopup};

    // Totals, discounts, amount received
    forms::TextBox txtBillTotal{*this, "txtBillTotal"};
    forms::TextBox txtOtherCharge{*this, "txtOtherCharge"};
    forms::TextBox txtOtherTotal{*this, "txtOtherTotal"};
    forms::TextBox txtGrandTotal{*this, "txtGrandTotal"};
    forms::Label lblGrandTotal{*this, "lblGrandTotal"};
    forms::TextBox txtTotalTax{*this, "txtTotalTax"};
    forms::TextBox txtInvoiceAmount{*this, "txtInvoiceAmount"};
    forms::Label lblInvAmount{*this, "lblInvAmount"};
    forms::Label lblTotal{*this, "lblTotal"};
    forms::TextBox txtWords{*this, "txtWords"};
    forms::TextBox txtAmtReceived{*this, "txtAmtReceived"};
    forms::TextBox txtDisPercent{*this, "txtDisPercent"};
    forms::TextBox txtDiscAmt{*this, "txtDiscAmt"};
    forms::TextBox txtdiscount{*this, "txtdiscount"};
    forms::TextBox txtdiscountamt{*this, "txtdiscountamt"};
    forms::OptionButton optAmount{*this, "optAmount"};
    forms::OptionButton optPercentage{*this, "optPercentage"};

    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

  private:
    void layoutControls();
};

}  // namespace siq::editor
