// FrmMaster: opening the selected document in the editor. The register reads the stored header
// (editor/header_record.h) and fills the editor's lists through its face before it shows it,
// and decides whether it may be saved.
#include "common/caller_context.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/charge_line.h"
#include "common/rows/grid_line_rows.h"
#include "common/screen_aids.h"
#include "editor/document_lines.h"
#include "editor/header_record.h"
#include "editor/loaded_version.h"
#include "editor/opened_document.h"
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

// A null or empty field reads as empty text, so toString is never called on it.
std::string text(const Variant& v) {
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

// A null or empty field reads as 0. Any other value goes through val.
double number(const Variant& v) {
    return v.isNull() || v.isEmpty() ? 0.0 : val(v.toString());
}

}  // namespace

// A processed (invoiced, uncancelled) document is still opened, but read-only with the reason
// "processed". The editor is shown modally, and the selection colour is reapplied once it closes.
void FrmMaster::CmdEdit_Click() {
    trap("CmdEdit_Click", [&] {
        forms::setScreenPointer(forms::vbHourglass);
        userAuditing().setLoggedTime(now());
        registerContext().strMode = "E";
        // A row in this colour is only warned about; it still opens.
        if (flexMaster.CellBackColor() == kGreen)
            inform(std::string("ZOR has detected that this transaction had some conflicts") + "\n" +
                   "Please verify with HQ");
        const std::string id = flexMaster.TextMatrix(flexMaster.Row(), 0);
        forms::Form& editorForm = forms::byName("frmINV");
        const auto keep = editorForm.keepAlive();
        // The reference dynamic_cast throws std::bad_cast if the frmINV form is not an
        // OpenedDocument.
        auto& editor = dynamic_cast<editor::OpenedDocument&>(editorForm);
        // Charges read before the document is loaded, its header and lines as they are
        // loaded: a change while it loads is caught by the save.
        const auto invoiceId = static_cast<int64_t>(val(id));
        // Passed to the header and item-line readers below. Only after they have run is
        // version.opened() given to the editor.
        editor::LoadedVersion version(callerContext(), invoiceId);
        objDB_->setTableName("losSIQuotationHeader");
        if (val(objDB_
                    ->returnField("ihInvoiced", " ihInvoiceId =" + id + " and ihShopID=" +
                                                    shopId() + " and ihCancelled = 0 ")
                    .toString()) == 1) {
            inform("Entry already processed,Can't Edit");
            editor.openReadOnly("processed");
        }
        // When no header is stored, FillEditorHeader fills nothing and sets no reason. The editor
        // still gets the version and is shown.
        FillEditorHeader(editor, id, version);
        editor.setOpenedVersion(version.opened());
        // Nothing can be changed: the keys go to Cancel, not to a box that takes no edit.
        if (!editor.maySave()) editor.focusCancel();
        editorForm.Show(forms::vbModal);
        ApplySelectionColour();
    });
    forms::setScreenPointer(forms::vbDefault);
}

// Loads the header, items and allocations, then charges. Locations are loaded only when the shop's
// location arrangement is on, followed by expiries. It then decides which single reason, if any,
// makes the document read-only. Cancelled wins over finished, and both win over the shop's
// recent-days rule.
void FrmMaster::FillEditorHeader(editor::OpenedDocument& ed, const std::string& id,
                                 editor::LoadedVersion& version) {
    auto& ctx = callerContext();
    const std::optional<editor::StoredHeader> header =
        editor::readHeader(ctx, static_cast<int64_t>(val(id)), &version);
    // Without a header nothing else is read, not even the lines.
    if (!header) return;
    ed.showStoredHeader(*header);

    PopulateItemDetails(ed, id, version);
    PopulateOtherDetails(ed, id);
    // Totals are refreshed after both the item and the charge lines are in.
    ed.refreshTotals();
    ed.refreshChargeTotal();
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
    // Lines are locked when any detail line is despatched or the header is marked used. This is
    // separate from the read-only reason.
    const bool linesLocked = number(despatched->Fields(0).Value()) > 0 || header->used;
    despatched->Close();
    ed.showStoredState(*header, linesLocked);

    const double futureDays =
        val(objDB_->returnFieldFrom("ashops", "futureint", " shopid=" + shopId()).toString());
    Date date;
    // A null invoice date leaves date default-constructed, and that value is still formatted and
    // compared.
    if (!header->invoiceDate.isNull()) date = header->invoiceDate.toDate();
    // The recent-days rule is tried only when no cancelled or finished reason was found. Example:
    // processDate.days 1000 and futureDays 3 give day 997 as the limit. A document dated day 998
    // formats later than the limit and gets the reason.
    if (readOnly.empty() &&
        tooRecentToDelete(formatDate(date, "yyyy/mm/dd"), ctx.ProcessDate, futureDays))
        readOnly = "the shop holds its last " + numberToText(futureDays) + " days";
    // The reason is applied only while the editor may still save. An editor already opened
    // read-only, for example as processed, keeps its first reason.
    if (!readOnly.empty() && ed.maySave()) ed.openReadOnly(readOnly);
}

// The item list is cleared and refilled from the detail rows in item id order. The allocation list
// is then filled from a join of detail rows with godown, location and shipment, limited to rate
// type 0.
void FrmMaster::PopulateItemDetails(editor::OpenedDocument& ed, const std::string& id,
                                    editor::LoadedVersion& version) {
    // The item lines first: the version takes its lines from this, the first read of them.
    auto rs = callerContext().adocon->Execute(
        "select losSIQuotationDetail.* from losSIQuotationDetail where idInvoiceID='" + id +
        "' and idshopid=" + shopId() + " order by iditemid ");
    ed.itemLines().ListItems.Clear();
    editor::addStoredItemLines(*callerContext().adocon, ed.itemLines(), *rs,
                               editor::PackingTexts::Names, &version);
    rs->Close();
    // The ashipment subquery yields one row holding the smallest shipment id and number. So only
    // detail lines whose shipmentid equals that smallest id appear in the allocation list.
    objDB_->populateListView(
        ed.allocationLines(),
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
}

// Clears the charge list and adds one line per losSpecialOC row of the document, in the order the
// recordset returns them.
void FrmMaster::PopulateOtherDetails(editor::OpenedDocument& ed, const std::string& id) {
    auto rs = callerContext().adocon->Execute("select * from losSpecialOC where ioInvoiceID='" +
                                              id + "' and ioshopid=" + shopId());
    ed.chargeLines().ListItems.Clear();
    for (; !rs->Eof(); rs->MoveNext()) editor::addStoredChargeLine(*objDB_, ed.chargeLines(), *rs);
    rs->Close();
}

// setRows(1) keeps only the title row. Then each arrival row, in detail id order, appends one grid
// row. Null numbers read as 0, and the packing type id is passed as the raw field value.
void FrmMaster::PopulateLocations(editor::OpenedDocument& ed, const std::string& id) {
    auto& ctx = callerContext();
    auto rs = ctx.adocon->Execute(std::string("SELECT Arrival.*, Location.lLocationName") +
                                  " FROM losLocationArrivalDetails Arrival, losLocation Location" +
                                  " WHERE Arrival.ladLocationId = Location.lLocationId" +
                                  " AND Arrival.ladShopId = Location.lShopId" +
                                  " AND ladInterfaceId = " + ado::sqlNumber(ctx.intinterfaceid) +
                                  " AND ladShopId = " + shopId() + " AND ladTransId = " + id +
                                  " ORDER BY ladDetailId");
    auto& grid = ed.locationRows();
    grid.setRows(1);
    for (; !rs->Eof(); rs->MoveNext()) {
        // The new row's index is the row count before it grows, which is the index of the row
        // about to be added.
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

// Same rebuild as the locations, over expiry rows. A null expiry date becomes empty text, and any
// other date is written dd/mm/yyyy.
void FrmMaster::PopulateExpiries(editor::OpenedDocument& ed, const std::string& id) {
    auto& ctx = callerContext();
    auto rs = ctx.adocon->Execute(
        std::string("SELECT Arrival.*") + " FROM losexpiryArrivalDetails Arrival" + " WHERE " +
        " eadInterfaceId = " + ado::sqlNumber(ctx.intinterfaceid) + " AND eadShopId = " + shopId() +
        " AND eadTransactionId = " + id + " ORDER BY eadDetailId");
    auto& grid = ed.expiryRows();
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
