// frmINV: the proforma a document is made from. The list holds the shop's uncancelled
// proformas; choosing one on an editor without lines copies its lines and charges.
#include "common/caller_context.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/rows/charge_line.h"
#include "editor/document_lines.h"
#include "editor/editor_totals.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace siq::editor {

using namespace detail;

// Only the shop's proformas that are not cancelled are listed. Each entry shows ihInvoiceNo and
// carries ihInvoiceId as its value for CopyProforma.
void frmINV::FillProformaList() {
    objDB_->setTableName("losSIQuotationHeader");
    std::string condition = "ihproforma=1 and ihcancelled=0 and ihShopId=" + shopId();
    // A document is never its own proforma.
    if (lngInvoiceID > 0) condition += " and ihInvoiceId<>" + ado::sqlNumber(lngInvoiceID);
    objDB_->populateComboOrList(cboProforma, "ihInvoiceId", "ihInvoiceNo", condition);
}

void frmINV::cboProforma_Click() {
    trap("cboProforma_Click", [&] {
        // Copying happens only once a proforma is chosen, while the bill list is still empty and
        // the lines are unlocked. After one copy, or once lockAsSold has run, choosing again does
        // nothing.
        if (cboProforma.ListIndex() < 0 || lvwBillItems.ListItems.Count() > 0 || blnLinesLocked)
            return;
        CopyProforma(cboProforma.ItemData(cboProforma.ListIndex()));
    });
}

void frmINV::CopyProforma(int64_t proformaId) {
    auto& conn = *callerContext().adocon;
    const std::string id = ado::sqlNumber(proformaId);
    auto lines = conn.Execute("select * from losSIQuotationDetail where idInvoiceId=" + id +
                              " and idShopId=" + shopId());
    // The bill list is not cleared here because the click handler only calls this when it is
    // empty. The charge list is cleared before the proforma's charges are added.
    addStoredItemLines(conn, lvwBillItems, *lines, PackingTexts::Codes);
    lines->Close();
    auto charges = conn.Execute("select * from losSpecialOC where ioInvoiceId=" + id +
                                " and ioShopId=" + shopId());
    lvwOthers.ListItems.Clear();
    for (; !charges->Eof(); charges->MoveNext()) addStoredChargeLine(*objDB_, lvwOthers, *charges);
    charges->Close();
    // The other-charges total is recomputed from the new charge list before the editor totals are
    // refreshed from it.
    txtOtherTotal.setText(formatNumber(chargeTotal(lvwOthers), "0.00##"));
    RefreshEditorTotals(*this);
}

}  // namespace siq::editor
