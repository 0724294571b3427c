// FrmMaster: opening the selected document in the editor. The register fills the editor's
// header and lists from the database before it shows it, and decides whether it may be saved.
#include "common/amount_in_words.h"
#include "common/caller_context.h"
#include "common/editor_totals.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/charge_line.h"
#include "common/rows/grid_line_rows.h"
#include "common/screen_aids.h"
#include "editor/document_lines.h"
#include "editor/frmINV.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "register/FrmMaster.h"
#include "register/register_grid.h"
#include "register/register_internal.h"
#include "register/register_rights.h"
#include "suite/user_auditing.h"

namespace siq::reg {

using namespace detail;

namespace {

constexpr int kGreen = 65280;

std::string text(const Variant& v) {
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

double number(const Variant& v) {
    return v.isNull() || v.isEmpty() ? 0.0 : val(v.toString());
}

std::string readOnlyNote(const std::string& reason) {
    return " (read only: " + reason + ")";
}

}  // namespace

void FrmMaster::CmdEdit_Click() {
    trap("CmdEdit_Click", [&] {
        forms::setScreenPointer(forms::vbHourglass);
        userAuditing().setLoggedTime(now());
        registerContext().strMode = "E";
        if (flexMaster.CellBackColor() == kGreen)
            inform(std::string("ZOR has detected that this transaction had some conflicts") + "\n" +
                   "Please verify with HQ");
        const std::string id = flexMaster.TextMatrix(flexMaster.Row(), 0);
        auto& editor = static_cast<editor::frmINV&>(forms::byName("frmINV"));
        const auto keep = editor.keepAlive();
        // Read before the document is loaded: a change while it loads is caught by the save.
        const auto invoiceId = static_cast<int64_t>(val(id));
        editor.openedVersion = editor::openedVersionOf(callerContext(), invoiceId);
        objDB_->setTableName("losSIQuotationHeader");
        if (val(objDB_
                    ->returnField("ihInvoiced", " ihInvoiceId =" + id + " and ihShopID=" +
                                                    shopId() + " and ihCancelled = 0 ")
                    .toString()) == 1) {
            inform("Entry already processed,Can't Edit");
            editor.cmdOk.setEnabled(false);
            editor.setCaption(editor.Caption() + readOnlyNote("processed"));
        }
        FillEditorHeader(editor, id);
        // Nothing can be changed: the keys go to Cancel, not to a box that takes no edit.
        if (!editor.cmdOk.Enabled()) focusIfPossible(editor.cmdCancel);
        editor.Show(forms::vbModal);
        ApplySelectionColour();
    });
    forms::setScreenPointer(forms::vbDefault);
}

void FrmMaster::FillEditorHeader(editor::frmINV& ed, const std::string& id) {
    auto& ctx = callerContext();
    auto& gen = *objGen_;
    auto rs = ctx.adocon->Execute("Select * from losSIQuotationHeader where ihshopid=" + shopId() +
                                  " and ihInvoiceID='" + id + "'");
    if (rs->Eof()) return;
    gen.selectComboItemByValue(ed.cboCustomer, rs->Fields("ihcustomerid").Value());
    Date date;
    if (const Variant d = rs->Fields("ihInvoicedate").Value(); !d.isNull()) {
        date = d.toDate();
        ed.documentDate = date;
        ed.txtProcessDate.setText(formatDate(date, "dd/mm/yyyy"));
    }
    ed.txtBillNo.setText(text(rs->Fields("ihInvoiceno").Value()));
    ed.txtRefno.setText(text(rs->Fields("IhReferenceNo").Value()));
    if (const Variant acc = rs->Fields("ihDiscountAccID").Value(); !acc.isNull())
        gen.selectComboItemByValue(ed.cboDiscountAcc, acc);
    if (const Variant acc = rs->Fields("ihBankCashAccID").Value(); !acc.isNull()) {
        ed.chkCash.setValue(1);
        ed.cboBankCash.setVisible(true);
        gen.selectComboItemByValue(ed.cboBankCash, acc);
    } else {
        ed.chkCash.setValue(0);
        ed.cboBankCash.setVisible(false);
        // A stored due date is shown as stored: the check is for dates a person changes.
        if (const Variant due = rs->Fields("ihDueDate").Value(); !due.isNull())
            ed.ShowStoredDueDate(due.toDate());
    }
    if (const Variant sp = rs->Fields("ihsalespersonid").Value(); !sp.isNull())
        gen.selectComboItemByValue(ed.cboSalesperson, sp);
    ed.txtChequeNo.setText(text(rs->Fields("ihChequeNo").Value()));
    ed.txtRemark.setText(text(rs->Fields("ihRemarks").Value()));
    const std::string amount =
        formatNumber(number(rs->Fields("ihInvoiceAmount").Value()), "0.00##");
    ed.txtInvoiceAmount.setText(amount);
    ed.txtAddress.setText(text(rs->Fields("ihAddress").Value()));
    ed.txtDisPercent.setText(formatNumber(number(rs->Fields("ihDiscount").Value()), "0.00##"));
    ed.txtExchangeRate.setText(text(rs->Fields("ihExchangerate").Value()));
    ed.txtWords.setText(fnAmountInWords(amount));
    ed.txtCustomerName.setText(text(rs->Fields("ihCustomerName").Value()));

    const Variant replaced = rs->Fields("ihnoofocdetails").Value();
    const bool used = number(rs->Fields("ihUsed").Value()) == 1;
    const bool finished = number(rs->Fields("ihTransFinished").Value()) == 1;
    const Variant cashInvoice = rs->Fields("ihcashinvoice").Value();
    rs->Close();

    PopulateItemDetails(ed, id);
    PopulateOtherDetails(ed, id);
    RefreshEditorTotals(ed);
    OtherAmount(ed);
    if (fnLocationArrangement(static_cast<int16_t>(ctx.intShopID))) PopulateLocations(ed, id);
    PopulateExpiries(ed, id);

    const int row = flexMaster.Row();
    // The clerk is told why a document opens for reading only, in the editor's caption.
    std::string readOnly;
    if (flexMaster.TextMatrix(row, kCancelledColumn) == "Yes")
        readOnly = "cancelled";
    else if (flexMaster.TextMatrix(row, kFinishedColumn) == "Yes")
        readOnly = "finished";
    auto despatched = ctx.adocon->Execute(
        "select count(despatch) from losSIQuotationDetail where  despatch=1 and idInvoiceid='" +
        id + "' and idshopid=" + shopId());
    ed.blnLinesLocked = number(despatched->Fields(0).Value()) > 0 || used;
    despatched->Close();
    // The stored cash flag is what the header showed through its bank/cash account.
    (void)cashInvoice;

    if (number(replaced) == 0) {
        ed.txtReturnNo.setVisible(false);
        ed.lblReturnNo.setVisible(false);
    } else {
        objDB_->setTableName("losSIQuotationHeader");
        ed.txtReturnNo.setText(text(objDB_->returnField(
            "ihInvoiceno",
            "ihinvoiceid=" + numberToText(number(replaced)) + " and ihshopid=" + shopId())));
        ed.txtReturnNo.setVisible(true);
        ed.lblReturnNo.setVisible(true);
        ed.txtReturnNo.setLocked(true);
    }
    if (finished) ed.chktransFinished.setValue(1);
    const double futureDays =
        val(objDB_->returnFieldFrom("ashops", "futureint", " shopid=" + shopId()).toString());
    if (readOnly.empty() &&
        tooRecentToDelete(formatDate(date, "yyyy/mm/dd"), ctx.ProcessDate, futureDays))
        readOnly = "the shop holds its last " + numberToText(futureDays) + " days";
    if (!readOnly.empty() && ed.cmdOk.Enabled()) {
        ed.cmdOk.setEnabled(false);
        ed.setCaption(ed.Caption() + readOnlyNote(readOnly));
    }
}

void FrmMaster::PopulateItemDetails(editor::frmINV& ed, const std::string& id) {
    objDB_->populateListView(
        ed.lvwAll,
        "losSIQuotationDetail,(select min(sshipmentid) sshipmentid, min(sshipmentno) sshipmentno "
        "from ashipment) ashipment,agodown,loiLocation",
        "idInvoiceid = " + id + " and idshopid=" + shopId() +
            " and locationid=llocationid and shipmentid=sShipmentid and  idgodownid=godownid  "
            "and loilocation.lgodownid=idgodownid  and idratetype=0",
        "idGodownID",
        {"Godownname", "iditemid", "locationid", "lLocationname", "shipmentid", "sShipmentno",
         "skip", "cast(cast(reqQty as decimal(18,3)) as varchar(20))", "idPackingTypeid",
         "idPunitID", "cast(cast(IDPQuantity as decimal(18,3)) as varchar(20))",
         "cast(cast(IDQuantity as decimal(18,3)) as varchar(20))",
         "cast(IDUnitPrice as varchar(24))", "cast(IDactualUnitPrice as varchar(24))",
         "ABS(idFreeQuantity)", "", "", "", ""});
    auto rs = callerContext().adocon->Execute(
        "select losSIQuotationDetail.* from losSIQuotationDetail where idInvoiceID='" + id +
        "' and idshopid=" + shopId() + " order by iditemid ");
    ed.lvwBillItems.ListItems.Clear();
    editor::addStoredItemLines(*callerContext().adocon, ed.lvwBillItems, *rs,
                               editor::PackingTexts::Names);
    rs->Close();
}

void FrmMaster::PopulateOtherDetails(editor::frmINV& ed, const std::string& id) {
    auto rs = callerContext().adocon->Execute("select * from losSpecialOC where ioInvoiceID='" +
                                              id + "' and ioshopid=" + shopId());
    ed.lvwOthers.ListItems.Clear();
    for (; !rs->Eof(); rs->MoveNext()) editor::addStoredChargeLine(*objDB_, ed.lvwOthers, *rs);
    rs->Close();
}

void FrmMaster::OtherAmount(editor::frmINV& ed) {
    ed.txtOtherTotal.setText(formatNumber(chargeTotal(ed.lvwOthers), "0.00##"));
}

void FrmMaster::PopulateLocations(editor::frmINV& ed, const std::string& id) {
    auto& ctx = callerContext();
    auto rs = ctx.adocon->Execute(std::string("SELECT Arrival.*, Location.lLocationName") +
                                  " FROM losLocationArrivalDetails Arrival, losLocation Location" +
                                  " WHERE Arrival.ladLocationId = Location.lLocationId" +
                                  " AND Arrival.ladShopId = Location.lShopId" +
                                  " AND ladInterfaceId = " + ado::sqlNumber(ctx.intinterfaceid) +
                                  " AND ladShopId = " + shopId() + " AND ladTransId = " + id +
                                  " ORDER BY ladDetailId");
    auto& grid = ed.flxLocations;
    grid.setRows(1);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        LocationRow place(grid, r);
        place.setLocationId(static_cast<int64_t>(number((*rs)["ladlocationid"])));
        place.setLocationName(text((*rs)["lLocationName"]));
        place.setItemId(static_cast<int64_t>(number((*rs)["laditemid"])));
        place.setItemQty(number((*rs)["laditemqty"]));
        place.setPackingTypeId((*rs)["ladpackingtypeid"]);
        place.setPackingQty(number((*rs)["ladpakingqty"]));
        place.setFreeQty(number((*rs)["ladfreeqty"]));
    }
    rs->Close();
}

void FrmMaster::PopulateExpiries(editor::frmINV& ed, const std::string& id) {
    auto& ctx = callerContext();
    auto rs = ctx.adocon->Execute(
        std::string("SELECT Arrival.*") + " FROM losexpiryArrivalDetails Arrival" + " WHERE " +
        " eadInterfaceId = " + ado::sqlNumber(ctx.intinterfaceid) + " AND eadShopId = " + shopId() +
        " AND eadTransactionId = " + id + " ORDER BY eadDetailId");
    auto& grid = ed.flxexpiry;
    grid.setRows(1);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        ExpiryRow dated(grid, r);
        const Variant expiry = (*rs)["eadExpiryDate"];
        dated.setExpiryDate(expiry.isNull() ? "" : formatDate(expiry.toDate(), "dd/mm/yyyy"));
        dated.setItemQty(number((*rs)["eadItemQty"]));
        dated.setPackingTypeId((*rs)["eadPackingTypeId"]);
        dated.setPackingQty(number((*rs)["eadPackingQty"]));
        dated.setItemId(static_cast<int64_t>(number((*rs)["eadItemId"])));
        dated.setFreeQty(number((*rs)["eadfreeqty"]));
    }
    rs->Close();
}

}  // namespace siq::reg
