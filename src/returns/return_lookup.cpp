#include "returns/return_lookup.h"

#include "common/amount_in_words.h"
#include "common/caller_context.h"
#include "common/editor_totals.h"
#include "common/error_log.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "editor/frmINV.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "returns/return_details.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::returns {

namespace {

using ado::sqlNumber;

constexpr const char* kEditor = "frmINV";

suite::CommonDb database() {
    suite::CommonDb db;
    db.setConnection(callerContext().adocon);
    return db;
}

bool present(const Variant& v) {
    return !v.isNull() && !v.isEmpty();
}

void keepFocusOnNumber(editor::frmINV& ed) {
    ed.txtReturnNo.setSelStart(0);
    ed.txtReturnNo.setSelLength(static_cast<int>(ed.txtReturnNo.Text().size()));
    focusIfPossible(ed.txtReturnNo);
}

// The editor as a fresh return document: header boxes, totals, lists and grids emptied.
void clearEditor(editor::frmINV& ed) {
    for (forms::TextBox* box :
         {&ed.txtCustCard, &ed.txtCustomerName, &ed.txtAddress, &ed.txtChequeNo, &ed.txtRefno,
          &ed.txtRemark, &ed.txtBillTotal, &ed.txtOtherCharge, &ed.txtOtherTotal, &ed.txtGrandTotal,
          &ed.txtTotalTax, &ed.txtInvoiceAmount, &ed.txtWords, &ed.txtAmtReceived,
          &ed.txtDisPercent, &ed.txtDiscAmt, &ed.txtdiscount, &ed.txtdiscountamt, &ed.txtReturnNo})
        box->setText("");
    for (forms::ComboBox* list : {&ed.cboCustomer, &ed.cboSalesperson, &ed.cboDiscountAcc})
        if (list->ListIndex() != -1) list->setListIndex(-1);
    ed.lvwBillItems.ListItems.Clear();
    ed.lvwOthers.ListItems.Clear();
    ed.lvwAll.ListItems.Clear();
    for (forms::FlexGrid* grid : {&ed.flxLocations, &ed.flxexpiry, &ed.flxExpiryFromGdn})
        grid->setRows(1);
    ed.lngReturnedInvoiceID = 0;
    ed.lastCustomerId = 0;
    ed.blnLinesLocked = false;
    ed.cmdReturn.setEnabled(false);
}

// Cash invoices show their bank/cash account; credit ones the due date.
void showSettlement(editor::frmINV& ed, const Variant& bankCashAccount) {
    suite::CommonGen gen;
    if (present(bankCashAccount)) {
        ed.chkCash.setValue(1);
        for (forms::Control* c :
             std::initializer_list<forms::Control*>{&ed.cboBankCash, &ed.lblBankCash}) {
            c->setVisible(true);
            c->setEnabled(true);
        }
        gen.selectComboItemByValue(ed.cboBankCash, bankCashAccount);
        ed.fraDuedate.setVisible(false);
        ed.lblCustomer.setVisible(false);
    } else {
        ed.chkCash.setValue(0);
        for (forms::Control* c :
             std::initializer_list<forms::Control*>{&ed.cboBankCash, &ed.lblBankCash})
            c->setVisible(false);
        ed.cboBankCash.setListIndex(-1);
        ed.fraDuedate.setVisible(true);
    }
}

void loadCommonHeader(editor::frmINV& ed, ado::Recordset& rs) {
    suite::CommonGen gen;
    showSettlement(ed, rs["ihBankCashAccID"]);
    ed.txtChequeNo.setText(rs["ihChequeNo"].toString());
    ed.txtChequeNo.setEnabled(false);
    ed.lngReturnedInvoiceID = rs["ihInvoiceId"].toInt();
    gen.selectComboItemByValue(ed.cboCustomer, rs["ihcustomerid"]);
}

// The despatch of the invoice, when an uncancelled one exists: its expiry dates.
void loadDespatch(editor::frmINV& ed, int64_t invoiceId) {
    auto db = database();
    const std::string source =
        "losSIQuotationHeader a, meiSpecialDespatchtoshopHeader b" +
        std::string(" where a.ihinvoiceid=b.dhissuenoteid and a.ihshopid=b.dhshopid ") +
        " and ihinvoiceid=" + sqlNumber(invoiceId) + " and ihshopid =" + shopId() +
        " And b.dhCancelled = 0";
    const Variant despatch = db.returnFieldFrom(source, "dhdespatchid");
    const Variant godown = db.returnFieldFrom(source, "dhgodownid");
    // No despatch row: nothing was issued by one, so there are no dates to offer.
    if (!present(despatch) || !present(godown)) {
        ed.flxExpiryFromGdn.setRows(1);
        return;
    }
    LoadDespatchExpiries(ed, despatch.toInt(), godown.toInt());
}

void lookUpAfterDespatch(editor::frmINV& ed, const std::string& number) {
    auto rs = callerContext().adocon->Execute(
        returnableInvoiceStatement(callerContext().intShopID, number, true));
    if (rs->Eof()) {
        inform("Invoice not found.   ");
        keepFocusOnNumber(ed);
        return;
    }
    const int64_t invoiceId = rs->Fields("ihInvoiceId").Value().toInt();
    auto db = database();
    const Variant returned =
        db.returnFieldFrom("losSIQuotationDetail d, losSIQuotationHeader h", "count(*)",
                           " idquantity=" + sqlNumber(invoiceId) + " and idShopId=" + shopId() +
                               " and idratetype=1 and h.ihInvoiceId= " +
                               " d.idInvoiceId and h.ihShopId=d.idShopId "
                               "and h.ihcancelled=0");
    if (val(returned.toString()) > 0) {
        inform("Invoice already returned.   ");
        keepFocusOnNumber(ed);
        return;
    }
    loadCommonHeader(ed, *rs);
    ed.cmdReturn.setEnabled(true);
    ed.txtRefno.setText(rs->Fields("IhReferenceNo").Value().toString());
    rs->Close();
    loadDespatch(ed, invoiceId);
    forms::setScreenPointer(forms::vbDefault);
}

void lookUpBeforeDespatch(editor::frmINV& ed, const std::string& number) {
    auto rs = callerContext().adocon->Execute(
        returnableInvoiceStatement(callerContext().intShopID, number, false));
    if (rs->Eof()) {
        inform("Invoice not found");
        focusIfPossible(ed.txtReturnNo);
        return;
    }
    const int64_t invoiceId = rs->Fields("ihInvoiceId").Value().toInt();
    const Variant despatched = database().returnFieldFrom(
        "losSIQuotationDetail", "count(*)",
        " idInvoiceId=" + sqlNumber(invoiceId) + " and idShopId=" +
            sqlNumber(rs->Fields("ihshopid").Value().toInt()) + " and despatch=1");
    if (val(despatched.toString()) > 0) {
        inform("Invoice has been despatched, Do Special Invoice Return After Despatch");
        ed.txtReturnNo.setText(number);
        keepFocusOnNumber(ed);
        return;
    }
    loadCommonHeader(ed, *rs);
    const Variant discountAccount = rs->Fields("ihDiscountAccID").Value();
    if (present(discountAccount))
        suite::CommonGen().selectComboItemByValue(ed.cboDiscountAcc, discountAccount);
    ed.txtRemark.setText(rs->Fields("ihRemarks").Value().toString());
    const std::string amount =
        formatNumber(val(rs->Fields("ihInvoiceAmount").Value().toString()), "0.00##");
    ed.txtBillTotal.setText(amount);
    ed.txtInvoiceAmount.setText(amount);
    ed.txtDisPercent.setText(
        formatNumber(val(rs->Fields("ihDiscount").Value().toString()), "0.00##"));
    ed.txtGrandTotal.setText(amount);
    ed.txtWords.setText(fnAmountInWords(amount));
    ed.optAmount.setValue(true);
    rs->Close();

    ed.lvwBillItems.ListItems.Clear();
    ed.lvwOthers.ListItems.Clear();
    PopulateReturnDetails(ed, number);
    RefreshEditorTotals(ed);
    // The return takes the invoice back as it was sold.
    ed.blnLinesLocked = true;
    if (ed.cmdOk.Enabled()) {
        for (forms::Control* c :
             std::initializer_list<forms::Control*>{&ed.fraCashCredit, &ed.fraDiscountKind,
                                                    &ed.txtRemark, &ed.cboCustomer, &ed.chkCash})
            c->setEnabled(false);
    }
}

}  // namespace

std::string returnableInvoiceStatement(int64_t shopId, const std::string& invoiceNo,
                                       bool despatched) {
    return "Select * from losSIQuotationHeader where ihShopId=" + sqlNumber(shopId) +
           " and ihcancelled=0 and ihproforma=0 and ihtransfinished = 1 and ihInvoiceno=" +
           ado::sqlText(invoiceNo) +
           " and (select count(*) from losSIQuotationDetail where ihInvoiceId=idInvoiceId " +
           " and ihShopId=idShopId and idratetype=0 and  despatch=" + (despatched ? "1" : "0") +
           ")>0";
}

void LookUpReturnNo(editor::frmINV& ed) {
    trapped(kEditor, "txtReturnNo_KeyPress", [&] {
        const std::string number = ed.txtReturnNo.Text();
        clearEditor(ed);
        ed.txtReturnNo.setText(number);
        const auto& kind = callerContext().strInvoiceType;
        if (kind == "RA")
            lookUpAfterDespatch(ed, number);
        else if (kind == "RB")
            lookUpBeforeDespatch(ed, number);
    });
}

}  // namespace siq::returns
