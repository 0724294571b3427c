// frmINV: what the editor does when it loads and when it becomes active.
#include <algorithm>
#include <cmath>

#include "common/auditing.h"
#include "common/caller_context.h"
#include "common/currency.h"
#include "common/format.h"
#include "common/listview_layout.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/register_link.h"
#include "common/settings_file.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/automation/error.h"
#include "suite/form_colors.h"

namespace siq::editor {

using namespace detail;

namespace {

// Both LoadSettings and SetNewDocumentDefaults read the settings file through this path, which is
// built again on each call.
std::string settingsPath() {
    return appFolder() + "/ShopSetting.txt";
}

}  // namespace

// The steps run inside trap under the label "Form_Load ". The order matters in several places.
// objGen_ and objDB_ must exist, and objDB_ must have its connection, before any list is filled or
// field is read. ArrangeByKind runs after the customer and bank/cash lists exist, because it shows
// and hides them. FillProformaList runs after lngInvoiceID is set, because it leaves the edited
// document out of the list.
void frmINV::Form_Load() {
    trap("Form_Load ", [&] {
        auto& ctx = callerContext();
        auto& reg = registerContext();
        objGen_.emplace();
        objDB_.emplace();
        objDB_->setConnection(ctx.adocon);
        // The register's colour object is used when one is set; otherwise the default colours
        // apply.
        suite::FormColors colors =
            reg.objFormColor ? suite::FormColors(reg.objFormColor) : suite::FormColors();
        colors.applyFormColor(*this);
        colors.applyTabColor(SSTab);

        LoadSettings();
        FillLists();
        ApplyShopFlags();
        // The table name stays on objDB_ between calls, so each populateComboOrList call needs its
        // own setTableName first. Only the customers linked to this shop are listed, each shown as
        // name, then "--->", then currency name.
        objDB_->setTableName("aCustomerMaster, ashopcustomerDetails,acurrencymaster b");
        objDB_->populateComboOrList(
            cboCustomer, "acustomermaster.customerid",
            "aCustomerMaster.customername+'--->'+b.currencyname",
            "acustomermaster.customerid=ashopcustomerdetails.customerid and "
            "ashopcustomerdetails.ShopId = " +
                shopId() + " and aCustomerMaster.currencyid=b.currencyid");
        // distinct keeps each cash account once in the list, even if the join yields it more than
        // once.
        objDB_->setTableName("ashopcashaccountdetails,aaccountmaster");
        objDB_->populateComboOrList(cboBankCash, "distinct(AccountID)", "AccountDesc",
                                    "CashAccountID=AccountID and ShopId=" + shopId());
        // For a return, the number box holds the invoice that is returned, so its label reads
        // "Invoice No:".
        if (isReturnKind()) lblReturnNo.setCaption("Invoice No:");
        ArrangeByKind();

        SetListviewLayout(Name(), lvwBillItems, "specialinvoice");
        // The layout sets every width it lists; a hidden cost column stays hidden.
        if (!showCostPrice_) BillLine::hideCostPrice(lvwBillItems);

        // Inside this block, reg names the loaded register link, not the register context. If the
        // selected date fails to parse, documentDate keeps its earlier value, and the due date is
        // set to that value anyway.
        if (reg.strMode == "E") {
            if (const RegisterRowsLink* reg = loadedRegister()) {
                const RegisterSelection selected = reg->selectedRow();
                lngInvoiceID = static_cast<int64_t>(val(selected.documentId));
                Date d;
                if (parseDate(selected.documentDate, d)) documentDate = d;
                dtpDueDate.setValue(documentDate);
            }
        } else {
            // A new document takes the caller's process date for the document date, the shown date
            // and the due date.
            documentDate = ctx.ProcessDate;
            txtProcessDate.setText(formatDate(ctx.ProcessDate, "dd/mm/yyyy"));
            dtpDueDate.setValue(ctx.ProcessDate);
        }
        FillProformaList();
        BuildExchangeRateList();
        // The shop row's DepartmentID is read as text and converted to a number.
        DepartmentID = static_cast<int64_t>(val(
            objDB_->returnFieldFrom("aShops", "DepartmentID", "ShopId = " + shopId()).toString()));
    });
}

// Both switches come from one SettingsSnapshot of the file. settingOrWarn receives the key
// together with what the snapshot found for it, and its result is passed through numericSwitch to
// become an int.
void frmINV::LoadSettings() {
    auto& settings = editorSettings();
    // One read of the file for both, as each open reads it afresh.
    const SettingsSnapshot file(settingsPath());
    auto setting = [&](const char* key) {
        return static_cast<int>(numericSwitch(settingOrWarn(key, file.find(key))));
    };
    settings.GodownDesWithParentDep = setting("GodownDesWithParentDep");
    settings.NeedDiscount = setting("NeedDiscount");
}

void frmINV::FillLists() {
    objDB_->setTableName("asalespersonmaster h, aShopsalespersondetails d");
    objDB_->populateComboOrList(cboSalesperson, "h.Sperid", "h.Spername",
                                "h.Sperid=d.SperID and SperShopId=" + shopId());
    objDB_->setTableName("aCurrencyMaster");
    objDB_->populateComboOrList(cboCurrency, "CurrencyID", "CurrencyName");
    auto& reg = registerContext();
    // With an alias set, the caption is replaced here. ArrangeByKind later appends its suffix to
    // this caption.
    if (reg.blnAlias) setCaption(reg.strAlias1 + " Dispatch Quotation");
}

// shopFlag appends shopId to the condition text, so each condition must end just before the id,
// for example "ShopId = " + id. A flag is true when the field reads as non-zero.
void frmINV::ApplyShopFlags() {
    auto& db = *objDB_;
    auto shopFlag = [&](const char* field, const std::string& condition) {
        return val(db.returnFieldFrom("aShops", field, condition + shopId()).toString()) != 0;
    };
    // The wholesale flag decides the discount boxes, except that the CA and CR kinds replace it
    // with their own rate-editing flag.
    bool discounts = shopFlag("wholesaleallowed", "ShopId = ");
    // GST is reset first and turns on only when the package enables GST for the company and the
    // shop also activates it.
    gstActive = false;
    if (val(db.returnFieldFrom("aPackageSettings", "EnableGST", "companyid=" + companyId())
                .toString()) != 0)
        gstActive = shopFlag("activateGST", "ShopID=");
    editorSettings().SPCheck =
        val(db.returnFieldFrom("aPackageSettings", "SPCheck").toString()) != 0;
    const auto& kind = callerContext().strInvoiceType;
    if (kind == "CA") discounts = shopFlag("rateeditingondirectcashinv", "ShopId = ");
    if (kind == "CR") discounts = shopFlag("rateeditingondirectcreditinv", "ShopId = ");
    txtDisPercent.setEnabled(discounts);
    txtDiscAmt.setEnabled(discounts);
    // This flag only enables the received-amount box. Whether truncation applies is read again
    // from the shop when the amount is checked.
    truncateCheck = shopFlag("truncatecheck", " ShopId = ");
    txtAmtReceived.setEnabled(truncateCheck);
    // The cost column is hidden here and again after the layout at load, because the layout sets
    // every width it lists.
    showCostPrice_ = shopFlag("showcostpriceinsales", " ShopId=");
    if (!showCostPrice_) BillLine::hideCostPrice(lvwBillItems);
}

// Each kind sets chkCash, the visible controls and a caption suffix. A kind other than CA, CR, RB
// or RA adds no suffix and leaves cash or credit to UseCashOrCredit.
void frmINV::ArrangeByKind() {
    const auto& kind = callerContext().strInvoiceType;
    std::string suffix;
    if (kind == "CA") {
        chkCash.setValue(1);
        UseCashAccount();
        cmdReturn.setVisible(false);
        suffix = " -  Cash";
    } else if (kind == "CR") {
        chkCash.setValue(0);
        UseCredit();
        cboCustomer.setVisible(true);
        lblCustomer.setVisible(true);
        cmdReturn.setVisible(false);
        suffix = " -  Credit";
    } else if (isReturnKind()) {
        chkCash.setValue(0);
        cboBankCash.setVisible(true);
        lblBankCash.setVisible(true);
        fraDuedate.setVisible(false);
        txtReturnNo.setVisible(true);
        lblReturnNo.setVisible(true);
        // The return-entry button is shown only for returns after despatch.
        cmdReturn.setVisible(kind == "RA");
        cmdpreview.setVisible(true);
        if (kind == "RB") {
            // For a return before despatch, the box starts with the prefix stored for this shop,
            // the company's current financial year and the interface id in the query.
            txtReturnNo.setText(
                objDB_
                    ->returnFieldFrom(
                        "aprefix", "prefix",
                        "interfaceid = 5008 and ShopId = " + shopId() +
                            " and FinancialId = (Select financialid from afinancialyear " +
                            " where Curfinancialyear = 1 and companyid = " + companyId() + ")")
                    .toString());
            suffix = " -  Return Before Despatch";
        } else {
            suffix = " - Return After Despatch";
        }
    } else {
        UseCashOrCredit();
    }
    // The suffix goes onto the current caption, which may already carry the alias text set in
    // FillLists.
    setCaption(Caption() + suffix);
}

// The six package accounts are read in column order, with null or empty values counted as 0. The
// first two are also kept as InventoryID and stocktransfercontrolacc. The shop's sales and
// goods-return accounts are then added when they are not null. Each distinct id is passed once, in
// first-seen order, to fnBuildRateList. Example: {12, 12, 0, 0, 30, 7} with shop accounts 40 and
// 12 builds 12, 0, 30, 7, 40.
void frmINV::BuildExchangeRateList() {
    auto& conn = *callerContext().adocon;
    auto rs = conn.Execute(
        "select InventoryID, stocktransfercontrolacc,profittransfercontrolacc,"
        " compprofitshareacc,companydepartment, CostOfGoodsId from apackagesettings where "
        "companyid=" +
        companyId());
    std::vector<int64_t> accounts;
    // With no package row, accounts starts empty, and InventoryID and stocktransfercontrolacc keep
    // their earlier values.
    if (!rs->Eof()) {
        for (int f = 0; f < 6; ++f) {
            const auto v = rs->Fields(f).Value();
            accounts.push_back(v.isNull() || v.isEmpty() ? 0
                                                         : static_cast<int64_t>(val(v.toString())));
        }
        InventoryID = accounts[0];
        stocktransfercontrolacc = accounts[1];
    }
    rs->Close();
    for (const char* sql : {"SELECT ShopSalesAccountId FROM aShops WHERE ShopId = ",
                            "SELECT ShopGoodsReturnNoteAccId FROM aShops WHERE ShopId = "}) {
        auto shop = conn.Execute(std::string(sql) + shopId());
        if (!shop->Eof()) {
            const auto v = shop->Fields(0).Value();
            // A null shop account is skipped, whereas a null package field is counted as 0.
            if (!v.isNull()) accounts.push_back(static_cast<int64_t>(val(v.toString())));
        }
        shop->Close();
    }
    // An account listed twice would add nothing the second time: its currency is listed.
    std::vector<int64_t> built;
    for (int64_t account : accounts) {
        if (std::find(built.begin(), built.end(), account) != built.end()) continue;
        built.push_back(account);
        fnBuildRateList(strExchangeRates, "A", account);
    }
    // The bank/cash account falls back to InventoryID only when none has been set yet.
    if (lastBankCashAccountId == 0) lastBankCashAccountId = InventoryID;
}

bool frmINV::isReturnKind() const {
    const auto& kind = callerContext().strInvoiceType;
    return kind == "RB" || kind == "RA";
}

// activated_ lets only the first activation do this work, so later activations leave the screen as
// the clerk left it. The line counts are taken after the new-document defaults are applied.
void frmINV::Form_Activate() {
    trap("Form_Activate", [&] {
        if (activated_) return;
        activated_ = true;
        if (registerContext().strMode != "E") SetNewDocumentDefaults();
        setTag("loaded");
        userAuditing().saveInToTag(*this);
        // A change the line screens made to the previous document is not this one's.
        moduleContext().documentChanged = false;
        billLinesAtStart_ = lvwBillItems.ListItems.Count();
        otherLinesAtStart_ = lvwOthers.ListItems.Count();
        SSTab.setTab(0);
    });
}

// The bill number is cleared. The customer is always taken from the defaultcustomerid setting, and
// the bank/cash account from the shop only when the document is cash.
void frmINV::SetNewDocumentDefaults() {
    txtBillNo.setText("");
    // The cash and credit kinds and the returns are cash or credit by their kind, as arranged at
    // load; the setting only chooses for the others.
    const auto& kind = callerContext().strInvoiceType;
    if (kind != "CA" && kind != "CR" && !isReturnKind()) {
        // Any non-zero setting checks the box. For example, "2" gives 1 and "0" gives 0.
        chkCash.setValue(
            numericSwitch(fnReadSetting("defaultcashspecialinv", settingsPath())) != 0 ? 1 : 0);
        // Also when the value stayed: the screen shows the state either way.
        UseCashOrCredit();
    }
    objGen_->selectComboItemByValue(
        cboCustomer,
        static_cast<long>(numericSwitch(fnReadSetting("defaultcustomerid", settingsPath()))));
    // This runs after chkCash may have changed above. A CA document was checked at load, so it
    // gets the shop's default cash account.
    if (chkCash.Value() == 1)
        objGen_->selectComboItemByValue(
            cboBankCash,
            objDB_->returnFieldFrom("aShops", "DefaultCashaccountID", " ShopId=" + shopId()));
}

}  // namespace siq::editor
