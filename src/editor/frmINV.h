#pragma once
// frmINV: the special-invoice editor. One document's header, its item lines and other charges,
// the totals, discounts and amount received. The register shows it (New / Edit); the other
// screens reach it only through its faces (line_entry_host.h, return_document.h).
//
// The class is split over several files by concern: frmINV.cpp (controls and layout),
// frmINV_load.cpp (load and activation), frmINV_header.cpp (header handlers and keys),
// frmINV_rates.cpp (exchange rates), frmINV_lists.cpp (list actions), frmINV_totals.cpp,
// frmINV_discount.cpp, frmINV_received.cpp and frmINV_recheck.cpp (what the save reads again
// under its lock).
#include <cstdint>
#include <optional>
#include <string>

#include "common/rows/allocation_row.h"
#include "common/rows/bill_line.h"
#include "common/rows/charge_line.h"
#include "common/rows/grid_line_rows.h"
#include "editor/header_record.h"
#include "editor/line_entry_host.h"
#include "editor/opened_document.h"
#include "editor/return_document.h"
#include "editor/save_key.h"
#include "editor/save_rechecks.h"
#include "platform/automation/variant.h"
#include "platform/forms/forms.h"
#include "printing/report_session.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::editor {

class frmINV : public forms::Form, public OpenedDocument {
  public:
    frmINV();
    ~frmINV() override;

    // Makes the editor creatable by name ("frmINV") on every thread.
    static void registerForm();

    // Line mode, which item entry and other-charges entry read and set through lineMode():
    // "N" new line, "E" change the selected line.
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
    // Each option pair has its own frame: option buttons are exclusive per container.
    forms::Frame fraCashCredit{*this, "fraCashCredit"};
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
    forms::FlexGrid flxExpiryFromGdn{*this, "flxExpiryFromGdn"};  // expiry dates despatched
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
    forms::Frame fraDiscountKind{*this, "fraDiscountKind"};
    forms::OptionButton optAmount{*this, "optAmount"};
    forms::OptionButton optPercentage{*this, "optPercentage"};

    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    // --- Form-level state other screens and the save read.
    std::string strExchangeRates;  // the exchange-rate list (rate_list.h)
    int64_t InventoryID = 0;       // the company's inventory account
    int64_t stocktransfercontrolacc = 0;
    int64_t DepartmentID = 0;           // the shop's department
    int64_t lngInvoiceID = 0;           // the document id of an existing document
    int64_t lngReturnedInvoiceID = 0;   // the invoice loaded by its return number (0: none)
    OpenedVersion openedVersion;        // the stored document the register filled it from
    Date documentDate;                  // process date, or the register row's date
    int64_t lastCustomerId = 0;         // the customer chosen last (0: none yet)
    int64_t lastBankCashAccountId = 0;  // the inventory account until one is chosen
    double DuePeriod = 0;               // the chosen customer's days to pay
    bool blnItemListActive = true;      // which list F10/F11 made active
    bool gstActive = false;             // GST enabled for the company and active in the shop
    bool truncateCheck = false;         // the shop's "truncatecheck"

    // --- Public operations.
    // Document currency rate shown in txtExchangeRate; also relabels the total captions.
    void GetExchangeRate();
    // The selling rate of the currency against the company currency (1 without a rate).
    double convertExchangeRate(int64_t currencyId);
    // Re-prices every item line for the selected customer and the document percent.
    void ApplyDiscount() override;
    // True when every item line's item is non-restricted for this shop.
    bool checkNonrestricted();
    // The OK action: checks the document, writes it in one transaction, refreshes the register,
    // prints when wanted and closes the screen. A failed write rolls back, is logged and leaves
    // the screen open with every value (frmINV_ok.cpp). OK pressed again on an unchanged
    // document whose earlier save was stored (its COMMIT's answer lost) names that document
    // instead of storing it again.
    void cmdOk_Click();
    // The register shows a stored due date without the due-date check.
    void ShowStoredDueDate(const Date& dueDate);
    // Item lines cannot be added, changed or deleted (a despatched or used document opened).
    bool blnLinesLocked = false;
    // Whether the close question must be asked (OK enabled, values or line counts changed).
    bool hasUnsavedChanges();
    // Set by the save just before it closes the screen: the close question is not asked.
    bool blnSaved = false;

    // The item lines' amounts made to add up to `accepted`, to the cent (see
    // frmINV_received.cpp).
    void spreadReceivedAmount(double accepted);

    // --- What the line-entry screens see (line_entry_host.h).
    forms::ListView& itemLines() override { return lvwBillItems; }
    forms::ListView& chargeLines() override { return lvwOthers; }
    forms::ListView& allocationLines() override { return lvwAll; }
    forms::ListItem* selectedItemLine() override { return lvwBillItems.SelectedItem(); }
    const std::string& lineMode() const override { return strLineMode; }
    void setLineMode(std::string mode) override { strLineMode = std::move(mode); }
    bool customerChosen() const override { return cboCustomer.ListIndex() >= 0; }
    int64_t customerId() const override;
    bool bankCashInUse() const override { return cboBankCash.Visible(); }
    int64_t bankCashAccountId() const override;
    int16_t documentCurrency() const override;
    double discountPercent() const override;
    void refreshTotals() override;
    void refreshChargeTotal() override;
    void keepValuesForAudit() override;
    bool valuesChangedForAudit() override;

    // --- What the return path sees (return_document.h; frmINV_return.cpp).
    std::string returnNumber() const override { return txtReturnNo.Text(); }
    void setReturnNumber(std::string number) override { txtReturnNo.setText(std::move(number)); }
    void focusReturnNumber(bool select) override;
    void clearForReturn() override;
    void showReturnedInvoice(const ReturnedInvoiceHeader& header) override;
    void allowReturnEntry(const std::string& referenceNo) override;
    void showSoldInvoice(const SoldInvoiceTotals& totals) override;
    void lockAsSold() override;
    int64_t documentId() const override { return lngInvoiceID; }
    int64_t returnedInvoiceId() const override { return lngReturnedInvoiceID; }
    bool transactionFinished() const override { return chktransFinished.Value() == 1; }
    forms::FlexGrid& locationRows() override { return flxLocations; }
    forms::FlexGrid& expiryRows() override { return flxexpiry; }
    forms::FlexGrid& despatchedExpiryRows() override { return flxExpiryFromGdn; }

    // --- What the register sees when it opens a stored document (opened_document.h;
    // frmINV_stored.cpp).
    void setOpenedVersion(OpenedVersion version) override { openedVersion = std::move(version); }
    void showStoredHeader(const StoredHeader& header) override;
    void showStoredState(const StoredHeader& header, bool linesLocked) override;
    bool maySave() const override { return cmdOk.Enabled(); }
    void openReadOnly(const std::string& reason) override;
    void focusCancel() override;

    // The report-engine preview of the document loaded through the return number
    // (frmINV_print.cpp).
    void cmdpreview_Click();

  private:
    // What GetExchangeRate read for one currency. While a stored header is shown, the
    // customer's and the bank account's clicks both ask for it: it is read once then, and
    // forgotten when the header is shown.
    struct ShownRate {
        int64_t currency = 0, inventoryId = 0;
        std::string symbol;
        double converted = 1;
    };
    std::optional<ShownRate> heldRate_;
    bool holdRate_ = false;
    printing::ReportSession previewReport_;  // kept so the preview outlives the click
    SaveKeeper saveKeeper_;  // the key of the save OK tries, while the document stays as it was
    std::string DocumentAsShown() const;  // what the save would write, as text (frmINV_ok.cpp)
    void layoutControls();
    void hookEvents();

    // Load and activation
    void Form_Load();
    void Form_Activate();
    void LoadSettings();
    void FillLists();
    void ApplyShopFlags();
    void ArrangeByKind();
    void BuildExchangeRateList();
    void SetNewDocumentDefaults();
    bool isReturnKind() const;  // "RB" or "RA"

    // Header
    void cboCustomer_Click();
    void cboBankCash_Click();
    void cboBankCash_LostFocus();
    void optCash_Click();
    void optCredit_Click();
    void chkCash_Click();
    void txtCustCard_KeyDown(int keyCode);
    void dtpDueDate_Change();
    void dtpDueDate_KeyDown(int keyCode);
    void Form_KeyDown(int& keyCode, int shift);
    void Form_QueryUnload(int& cancel, int unloadMode);
    void UseCashAccount();
    void UseCredit();
    void UseCashOrCredit();  // the state chkCash stands for
    void FillCustomerNameAndAddress(long customerId);
    bool AskRelatedDetailsLost();
    void ClearItemLines(bool clearNetAmount);
    Date DueDateFor(double duePeriod) const;

    // Return kinds: handed to the return path (frmINV_return.cpp, editor/return_hooks.h)
    void txtReturnNo_KeyPress(int& keyAscii);
    void cmdReturn_Click();
    bool ChangeReturnedLine();  // true when the selected line is a returned one

    // Validation and save (frmINV_check.cpp, frmINV_save.cpp)
    bool DocumentCheck();
    bool CreditLimitAccepted();
    bool LocationQuantitiesMatch();
    bool ExpiryQuantitiesMatch();
    // What another till may have changed since the screen was filled, read again under the
    // save lock (frmINV_recheck.cpp).
    Refusal SaveRefusal() const;
    HeaderRecord HeaderFromScreen() const;
    int64_t WriteDocument();  // the document id
    void RefreshRegister(int64_t invoiceId);
    void PrintIfWanted(int64_t invoiceId);

    // Proformas (frmINV_proforma.cpp)
    void FillProformaList();
    void cboProforma_Click();
    void CopyProforma(int64_t proformaId);

    // Lists
    void ShowItemPage();
    void ShowOthersPage();
    bool CustomerChosen();
    void OpenItemEntry(const char* lineMode);
    void OpenOthersEntry(const char* lineMode);
    void AddOrEditItem();
    void AddOrEditOther();
    void ListMouseUp(forms::ListView& list, int button);
    void ListItemClick(forms::ListView& list, forms::ListItem& item);
    void lvwBillItems_KeyDown(int keyCode, int shift);
    void lvwOthers_KeyDown(int keyCode);
    void mnuAdd_Click();
    void mnuEdit_Click();
    void mnuDelete_Click();
    void DeleteItemLine(forms::ListItem& line);
    void UpdateMenuStates(forms::ListView& list);
    forms::ListView& ActiveList();

    // Totals and discounts
    void RestoreUndiscountedTotals();
    void txtOtherTotal_Change();
    void txtDisPercent_KeyPress(int& keyAscii);
    void txtDisPercent_LostFocus();
    void ApplyDiscountPercent();
    // The percent in txtDisPercent, exact while it still shows the one a discount amount set.
    double typedDiscountPercent() const;
    struct {
        double percent = 0;
        std::string shown;
    } exactDiscount_;
    void txtDiscAmt_LostFocus();
    void txtdiscount_Change();
    void optDiscountKind_Click();
    void ShowAmountTip(forms::TextBox& box);
    void txtAmtReceived_KeyPress(int& keyAscii);
    void AcceptReceivedAmount();
    bool shopTruncates();

    std::optional<suite::CommonGen> objGen_;
    std::optional<suite::CommonDb> objDB_;
    bool activated_ = false;
    int billLinesAtStart_ = 0;
    int otherLinesAtStart_ = 0;
    bool restoringCustomer_ = false;  // No put the previous customer back: ask nothing
    bool restoringBankCash_ = false;
    bool formattingDiscount_ = false;  // re-showing txtdiscount's own text
    bool dueDateChecking_ = false;
    bool showCostPrice_ = true;
};

}  // namespace siq::editor
