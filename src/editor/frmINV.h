#pragma once
// frmINV: the quotation editor. For now it holds its controls only; its load, lists, totals
// and save are built on top of this class.
#include "platform/forms/forms.h"

namespace siq::editor {

class frmINV : public forms::Form {
  public:
    frmINV();

    // Makes the editor creatable by name ("frmINV") on every thread.
    static void registerForm();

    // Header
    forms::ComboBox cboCustomer{*this, "cboCustomer"};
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

    // Lines and totals
    forms::ListView lvwBillItems{*this, "lvwBillItems"};
    forms::ListView lvwOthers{*this, "lvwOthers"};
    forms::ListView lvwAll{*this, "lvwAll"};
    forms::FlexGrid flxLocations{*this, "flxLocations"};
    forms::FlexGrid flxexpiry{*this, "flxexpiry"};
    forms::TextBox txtBillTotal{*this, "txtBillTotal"};
    forms::TextBox txtOtherCharge{*this, "txtOtherCharge"};
    forms::TextBox txtOtherTotal{*this, "txtOtherTotal"};
    forms::TextBox txtGrandTotal{*this, "txtGrandTotal"};
    forms::TextBox txtTotalTax{*this, "txtTotalTax"};
    forms::TextBox txtInvoiceAmount{*this, "txtInvoiceAmount"};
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
};

}  // namespace siq::editor
