// The screens' layouts (see layout_description.h). A screen missing here gets the generic layout.
#include <map>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/forms_qt/layout_description.h"

namespace siq::forms_qt {

namespace {

const std::map<std::string, const char*>& layouts() {
    static const std::map<std::string, const char*> all = {
        {"FrmMaster", R"(
row "&Sort by" cboColNames optAscend optDescend "Search &in" cboSearch "&Find" txtsearch
grow flexMaster
buttons cmdnew CmdEdit CmdDelete Cmdprev cmdUpdate CmdClose
)"},
        {"FrmFetch", R"(
field "&Look in" cboFetch | "Fi&lter" txtFetch
row "&Sort by" cboColNames optAscend optDescend "Search &in" cboSearch "&Find" txtsearch
grow flexMaster
buttons cmdOk CmdClose
)"},
        {"frmINV", R"(
field lblCustomer cboCustomer | "Card no" txtCustCard
field "Customer &name" txtCustomerName | "Sales&person" cboSalesperson
field "&Address" txtAddress | "&Remark" txtRemark
field "Payment" chkCash fraCashCredit | lblBankCash cboBankCash
field "C&heque no" txtChequeNo | "Currenc&y" cboCurrency txtExchangeRate
field lblBillNo txtBillNo | "Process date" txtProcessDate
field "Re&ference" txtRefno | "Due date" fraDuedate
row chkProforma cboProforma chktransFinished lblReturnNo txtReturnNo cmdReturn
grow SSTab
field "Bill total" txtBillTotal | "Other c&harges" txtOtherCharge
field "Tax" txtTotalTax | "Other total" txtOtherTotal
field lblGrandTotal txtGrandTotal | lblInvAmount txtInvoiceAmount
field "In words" txtWords
field "&Discount" fraDiscountKind txtDisPercent txtDiscAmt txtdiscount txtdiscountamt | "Amount recei&ved" txtAmtReceived
field "Discount account" cboDiscountAcc
buttons cmdpreview cmdOk cmdCancel
[fraCashCredit]
row optCash optCredit
[fraDuedate]
row dtpDueDate
[fraDiscountKind]
row optAmount optPercentage
[SSTab:0]
grow lvwBillItems
[SSTab:1]
grow lvwOthers
)"},
        {"frmPopupItem", R"(
field "&Barcode" txtBarcode cmdFetch | "Item code" txtcode
field "Descri&ption" txtDesc
field "Pac&king" cboPack | "&Unit" cboUnit lblUnitCode
field "&Quantity" txtPQty | "Base quantity" txtQuantity
field lblavlqty txtAvailableQty | lblFreeQuantity txtFreeQty
field "&Rate" txtRate | "Actual rate" txtActualRate
field lblwholerate txtwholerate | lbldiscprice txtdiscprice
field "D&iscount %" txtDiscPer | "A&mount" txtAmount
field lblcostprice txtcostprice
grow lvwGodown
row txtguarantee cmdguarantee txtNotes cmdNotes
buttons cmdFirst Cmdprev cmdNext cmdLast cmdOk cmdCancel
)"},
        {"frmGodownQTy", R"(
row lblPackingType lblBaseUnit
field "&Quantity" txtqty
row fraFree
buttons cmdOk cmdCancel
[fraFree]
field "&Free quantity" txtFreeQuantity
)"},
        {"frmGuaranteeNNotes", R"(
row lblGuaranteeNNotes
grow txtGuaranteeNNotes
buttons cmdOk cmdCancel
)"},
    };
    return all;
}

}  // namespace

std::string_view screenLayout(std::string_view formName) {
    for (const auto& [name, text] : layouts())
        if (iequals(name, formName)) return text;
    return {};
}

}  // namespace siq::forms_qt
