// The screens' layouts (see layout_description.h). A screen missing here gets the generic layout.
#include <map>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/forms_qt/layout_description.h"

namespace siq::forms_qt {

namespace {

// Holds every screen's description, keyed by form name. The function-local static is built once,
// on the first call.
const std::map<std::string, const char*>& layouts() {
    // Each raw string begins with a newline, which parses as an empty line and is skipped. A zero
    // height, as in size 380 0, sets no lower bound on the height, and frmPrint names no size, so
    // preferredSize gives {0, 0} for it. A frame or tab control named on a form line
    // (fraCashCredit, fraDuedate, SSTab) has its inner controls placed by its own section further
    // down. The label column mixes quoted texts with Label controls such as lblCustomer. Quoted
    // texts inside a group, such as "=" and "% =", label the control that follows them.
    static const std::map<std::string, const char*> all = {
        {"FrmMaster", R"(
size 1180 640
row "&Sort by" cboColNames optAscend optDescend "Search &in" cboSearch "&Find" txtsearch
grow flexMaster
buttons cmdnew CmdEdit CmdDelete Cmdprev cmdUpdate CmdClose
)"},
        {"FrmFetch", R"(
size 1180 640
field "&Look in" cboFetch | "Fil&ter" txtFetch
row "&Sort by" cboColNames optAscend optDescend "Search &in" cboSearch "&Find" txtsearch
grow flexMaster
buttons cmdOk CmdClose
)"},
        {"frmINV", R"(
size 1240 680
field lblCustomer cboCustomer | "Car&d no" txtCustCard | "Sales&person" cboSalesperson
field "&Name" txtCustomerName | lblBillNo txtBillNo | "Process date" txtProcessDate
field "&Address" txtAddress | "&Remark" txtRemark | "Re&ference" txtRefno
field "Payment" chkCash fraCashCredit | lblBankCash cboBankCash | "C&heque no" txtChequeNo
field "Currenc&y" cboCurrency txtExchangeRate | "D&ue date" fraDuedate | chkProforma cboProforma chktransFinished
row lblReturnNo txtReturnNo cmdReturn
grow SSTab
field "Bill total" txtBillTotal | "Tax" txtTotalTax | "Other charges" txtOtherCharge
field lblGrandTotal txtGrandTotal | "Other total" txtOtherTotal | lblInvAmount txtInvoiceAmount
field "&Extra discount" fraDiscountKind txtdiscount "=" txtdiscountamt | "D&iscount" txtDisPercent "% =" txtDiscAmt | "Discount accoun&t" cboDiscountAcc
field "Recei&ved" txtAmtReceived | "In words" txtWords
buttons cmdpreview cmdOk cmdCancel
hidden lvwAll flxLocations flxexpiry flxExpiryFromGdn lblTotal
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
size 940 470
field "&Barcode" txtBarcode cmdFetch | "Item code" txtcode | "Descri&ption" txtDesc
field "Pac&king" cboPack | "&Unit" cboUnit lblUnitCode | lblavlqty txtAvailableQty
field "&Quantity" txtPQty | "Base quantity" txtQuantity | lblFreeQuantity txtFreeQty
field "&Rate" txtRate | "Actual rate" txtActualRate | lblwholerate txtwholerate
field "D&iscount %" txtDiscPer | lbldiscprice txtdiscprice | lblcostprice txtcostprice
field "A&mount" txtAmount |
grow lvwGodown
buttons cmdguarantee cmdNotes cmdFirst Cmdprev cmdNext cmdLast cmdOk cmdCancel
hidden txtguarantee txtNotes
)"},
        {"frmGodownQTy", R"(
size 380 0
field "Stock place" lblLocation
field "Packing" lblPackingType | "Unit" lblBaseUnit
field "&Quantity" txtqty
row fraFree
buttons cmdOk cmdCancel
[fraFree]
field "&Free quantity" txtFreeQuantity
)"},
        {"frmGuaranteeNNotes", R"(
size 420 0
row lblGuaranteeNNotes
grow txtGuaranteeNNotes
buttons cmdOk cmdCancel
)"},
        {"frmPopupOthers", R"(
size 520 0
field lblAccount cboAccount
field lblDesc txtDesc
field lblAmount txtAmount
buttons cmdFirst Cmdprev cmdNext cmdLast cmdOk cmdCancel
)"},
        {"frmCancel", R"(
size 460 0
field "Cancel &reason" txtcanreason
buttons cmdOk
)"},
        {"frmPrint", R"(
field "Document" lblDocument
row fraPrint
buttons cmdOk cmdCancel
[fraPrint]
row optPrint
row optScreen
row optwindowsprint
)"},
        {"frmReturn", R"(
size 900 620
field lblInvoiceNo cboInvoiceNo | lblItem cboItem
field "Invoiced quantity" txtInvoiceQty | "Invoiced rate" txtInvoiceRate
field "Packing" txtPackName lblUnit | "Invoiced free quantity" txtFreeQuantity
field "&Return quantity" txtReturnQty | "Return &free quantity" txtReturnFreeQuantity
field lblcostprice txtcostprice
row "&Location" cboLocation "Quantity" txtLocationQuantity "Free quantity" txtlocfreeqty
grow flxLocations
row "&Expiry date" cboexpirydate "Quantity" txtExpiryQty "Free quantity" txtexpfreeqty
grow flxexpiry
buttons cmdOk cmdCancel
)"},
    };
    return all;
}

}  // namespace

// Matches the name with iequals against each key in turn rather than using the map's own lookup,
// and the first match in key order wins. The view points into a string literal, so it stays valid
// for the program's whole run. An unknown name gives an empty view, which leaves the screen to the
// generic layout.
std::string_view screenLayout(std::string_view formName) {
    for (const auto& [name, text] : layouts())
        if (iequals(name, formName)) return text;
    return {};
}

}  // namespace siq::forms_qt
