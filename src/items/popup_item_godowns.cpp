// Item entry: the stock places of the item in lvwGodown and the quantities chosen there.
#include "common/format.h"
#include "common/issued_quantities.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/register_link.h"
#include "common/rows/allocation_row.h"
#include "common/rows/godown_row.h"
#include "editor/line_entry_host.h"
#include "items/frmGodownQTy.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"

namespace siq::items {

using namespace detail;

namespace {

constexpr int kEnter = 13;
// A zero cast to the same text form as the stock figures, used for the free quantity columns in
// both listings.
constexpr const char* kNoFreeQuantity =
    "cast(cast(isnull(null,0) as decimal(18,3)) as varchar(21))";

// The document being edited: column 0 of the register's current row.
std::string editedDocumentId() {
    // Gives "0" when no register is loaded or no row is selected (row below 1).
    const RegisterRowsLink* reg = loadedRegister();
    if (!reg) return "0";
    const RegisterSelection selected = reg->selectedRow();
    if (selected.row < 1) return "0";
    // The id is read as a number and written back without decimals through int64_t.
    return number(static_cast<int64_t>(val(selected.documentId)));
}

}  // namespace

void frmPopupItem::FillGodowns() {
    const std::string& mode = registerContext().strMode;
    const std::string& type = callerContext().strInvoiceType;
    // With the parent-department setting, godowns of the shop department's parent department are
    // listed; otherwise those of the shop's own department.
    const bool parentDepartment = editor::editorSettings().GodownDesWithParentDep == 1;
    const std::string shopDepartment =
        " (Select DepartmentId from aShopS where shopid =" + shopId() + " ) ";
    const std::string id = number(itemId_);

    // New lines outside RB list each place's stock less the quantity already issued, keeping
    // places with some left. Other modes and types, apart from edit or RB, list nothing and skip
    // the adjustments below.
    if (mode == "N" && type != "RB") {
        const std::string filter =
            parentDepartment ? " and gsstock>0 and a.DepartmentId in (select ParentDepID from "
                               "aDepartmentMaster Where DepartmentID in " +
                                   std::string(" (Select DepartmentId from aShopS where shopid =") +
                                   shopId() + " )) "
                             : " and a.DepartmentId in " + shopDepartment;
        objDB_->populateListView(
            lvwGodown,
            "vwinquirygodownstockalllocation GS  left outer join " + issuedOfItem(itemId_) +
                " RI on gs.gsgodownid=ri.indgodownid and GS.GSitemid=ri.inditemid "
                "and gs.gslocationid=ri.indlocationid,(select min(sshipmentid) sshipmentid , "
                "min(sshipmentno) sshipmentno from ashipment) ashipment,  agodown a,loiLocation ",
            "gsitemid=" + id +
                " and lgodownid=gsgodownid and gsGodownid=a.godownid and gsshipmentid=sshipmentid "
                " and gslocationid=llocationid and (gsStock - isnull(ri.issuedgood,0))>0 " +
                filter,
            "SlNo",
            {"Godownname", "lLocationname", "sShipmentno",
             "cast(cast(gsStock - (isnull(ri.issuedgood,0)) as numeric(18,3)) as varchar(20))",
             kNoFreeQuantity, "gsLocationid", "gsShipmentid", "gsgodownid", "skip",
             kNoFreeQuantity});
    } else if (mode == "E" || type == "RB") {
        const std::string rest =
            parentDepartment ? "(select ParentDepID from aDepartmentMaster Where DepartmentID in " +
                                   std::string(" (Select DepartmentId from aShopS where shopid =") +
                                   shopId() + " )) "
                             : shopDepartment;
        const std::string available =
            parentDepartment ? "cast(cast(gsStock - isnull(ri.issuedgood,0) +  isnull(d.reqqty,0) "
                               "as numeric(18,3)) as varchar(20))"
                             : "cast(cast(gsStock - isnull(ri.issuedgood,0)   as numeric(18,3)) "
                               "as varchar(20))";
        // In edit mode or for RB, the document's own quotation rows, matched by editedDocumentId
        // and shop, are joined. Their requested quantity then counts toward what a place can still
        // give.
        objDB_->populateListView(
            lvwGodown,
            "vwinquirygodownstockalllocation GS left outer join " + issuedOfItem(itemId_) +
                " RI on gs.gsgodownid=ri.indgodownid and GS.GSitemid=ri.inditemid "
                "and gs.gslocationid=ri.indlocationid left outer join losSIQuotationDetail d on "
                " gsitemid=d.iditemid and gsshipmentid=d.shipmentid and gsGodownId = idGodownId "
                "and idinvoiceid=" +
                editedDocumentId() + " and idshopid= " + shopId() + "," +
                " (select min(sshipmentid) sshipmentid , min(sshipmentno) sshipmentno from "
                "ashipment) spm,agodown a ,loiLocation ",
            " gsitemid=" + id +
                " and lgodownid=gsgodownid and gsGodownid=a.godownid and "
                "gsshipmentid=spm.sshipmentid  and gslocationid=llocationid and (gsStock - "
                "isnull(ri.issuedgood,0)+  isnull(d.reqqty,0))>0 and gsstock>0  and "
                "a.DepartmentId in " +
                rest,
            "SlNo",
            {"Godownname", "lLocationname", "spm.sShipmentno", available, "skip", "gsLocationid",
             "gsShipmentid", "gsgodownid", kNoFreeQuantity, kNoFreeQuantity});
    } else {
        return;
    }
    // The order is needed: the list must exist before the editor's chosen quantities are put back
    // on it and the issued quantities are taken off txtAvailableQty.
    PutBackChosenQuantities();
    TakeOffIssuedQuantities();
}

void frmPopupItem::PutBackChosenQuantities() {
    const AllocationRows all(theEditor().allocationLines());
    // An allocation is put back only on a row with the same item, godown, shipment and location.
    // Several matching allocations are each put back.
    for (GodownRow row : GodownRows(lvwGodown)) {
        for (AllocationRow chosen : all) {
            if (chosen.itemId() != itemId_ || chosen.godownId() != row.godownId() ||
                chosen.shipmentId() != row.shipmentId() || chosen.locationId() != row.locationId())
                continue;
            row.putBackChosen(chosen.baseQty(), chosen.packingQty(), chosen.freeQty());
        }
    }
}

void frmPopupItem::TakeOffIssuedQuantities() {
    const std::string id = number(itemId_);
    // issued is summed in base units over every listed row. In edit mode, this document's own
    // undespatched reservations at each godown and location are subtracted.
    double issued = 0;
    for (GodownRow row : GodownRows(lvwGodown)) {
        const std::string godown = number(row.godownId());
        const std::string location = number(row.locationId());
        const std::string place = " And  indgodownid=" + godown + " And indlocationid=" + location;
        issued += firstNumber("select isnull(issuedgood,0) from " + issuedOfItem(itemId_) +
                              " RI where inditemid=" + id + place);
        if (registerContext().strMode == "E") {
            // This document's own reservation counts as available again.
            issued -= firstNumber(
                "select isnull(sum(d.idquantity),0) from losSIQuotationDetail d, "
                "losSIQuotationHeader h where h.ihShopId = d.idShopId and h.ihInvoiceId = "
                "d.idInvoiceId and d.idRateType = 0 and d.despatch = 0 and h.ihCancelled = 0 and "
                "h.ihProforma = 0 and h.ihTransFinished = 1 and d.idinvoiceid=" +
                editedDocumentId() + " and d.idshopid=" + shopId() + " and d.iditemid=" + id +
                " and d.idgodownid=" + godown + " and d.locationid=" + location);
        }
    }
    // A zero total leaves txtAvailableQty untouched. A negative total, where more is reserved than
    // issued, raises it.
    if (issued == 0) return;
    // The base total is converted to the selected packing before subtracting: 24 base units at 12
    // per pack take 2 off. The result is rounded to 3 decimals, half to even.
    const double packs =
        getConvertedPackQuantity(itemId_, static_cast<int>(cboPack.selectedData()), issued);
    txtAvailableQty.setText(
        numberToText(roundTo(val(txtAvailableQty.Text()) - packs, 3, Rounding::HalfToEven)));
}

void frmPopupItem::ResetChosenQuantities() {
    for (GodownRow row : GodownRows(lvwGodown)) row.resetChosen();
}

void frmPopupItem::lvwGodown_DblClick() {
    trap("lvwGodown_DblClick", [&] {
        // The quantity screen opens only while lines may be accepted, that is with cmdOk enabled,
        // and the list has rows.
        if (!cmdOk.Enabled() || lvwGodown.ListItems.Count() == 0) return;
        showGodownQuantity(*this);
    });
}

void frmPopupItem::lvwGodown_KeyDown(int keyCode) {
    trap("lvwGodown_KeyDown", [&] {
        // Only Enter opens the quantity screen from the keyboard, under the same conditions as a
        // double click.
        if (keyCode != kEnter || !cmdOk.Enabled() || lvwGodown.ListItems.Count() == 0) return;
        showGodownQuantity(*this);
    });
}

void frmPopupItem::ShowGodownTips(forms::ListItem& row) {
    // Tips are set for the clicked row alone.
    trap("lvwGodown_ItemClick", [&] { GodownRow(row).showTips(); });
}

}  // namespace siq::items
