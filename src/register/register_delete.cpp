// FrmMaster: the delete action. A document is never removed: it is cancelled, with a reason,
// through frmCancel.
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "editor/save_rechecks.h"
#include "platform/ado/recordset.h"
#include "register/FrmMaster.h"
#include "register/frmCancel.h"
#include "register/register_internal.h"
#include "register/register_rights.h"
#include "register/register_rows.h"

namespace siq::reg {

using namespace detail;

namespace {

// Used by RepaintCancelledRows as the back colour of every cancelled row.
constexpr int kRed = 255;

}  // namespace

// Tries four refusals in order and stops at the first one that applies. They are: an uncancelled
// header already invoiced, a header already cancelled, a grid row marked Yes in the finished
// column, and any detail line with despatch=1. Only the first two also disable the delete button.
// The last two leave it enabled for another row.
bool FrmMaster::MayCancel(const std::string& id) {
    objDB_->setTableName("losSIQuotationHeader");
    const std::string document = " ihInvoiceId =" + id + " and ihShopID=" + shopId();
    // ihInvoiced is read only from the uncancelled header and must equal exactly 1, so a cancelled
    // document falls through to the next check.
    if (val(objDB_->returnField("ihInvoiced", document + " and ihCancelled = 0 ").toString()) ==
        1) {
        inform("Entry already processed,Can't delete");
        CmdDelete.setEnabled(false);
        return false;
    }
    if (val(objDB_->returnField("count(*)", document + " and ihCancelled = 1 ").toString()) > 0) {
        inform("Entry has been deleted already");
        CmdDelete.setEnabled(false);
        return false;
    }
    // Column 6 is kFinishedColumn. It is read from the grid row as shown, not from the database.
    if (flexMaster.TextMatrix(flexMaster.Row(), 6) == "Yes") {
        forms::msgBox("Entry confirmed,Cannot Delete", forms::vbInformation);
        return false;
    }
    auto rs = sharedConnection().Execute(
        "select count(despatch) from  losSIQuotationDetail where despatch=1 and idInvoiceid= " +
        id + " and idshopid=" + shopId());
    // The count comes back as a field value and is read through val. A single despatched line is
    // enough to refuse.
    const double despatched = val(rs->Fields(0).Value().toString());
    rs->Close();
    if (despatched >= 1) {
        inform("Goods despatched from godown. Can't delete invioce");
        return false;
    }
    return true;
}

// The id, version and checks come before the question, and the dialog comes after it. Whatever the
// dialog did, the selected row is reread from the database in edit mode afterwards. Cancelled rows
// are repainted and the buttons reset.
void FrmMaster::CmdDelete_Click() {
    trap("CmdDelete_Click", [&] {
        const int row = flexMaster.Row();
        // Only a number reaches the statements.
        const std::string id = numberToText(
            static_cast<double>(static_cast<int64_t>(val(flexMaster.TextMatrix(row, 0)))));
        // Read before the checks: whatever changes after them is caught by the dialog's OK.
        const auto invoiceId = static_cast<int64_t>(val(id));
        const editor::OpenedVersion opened = editor::openedVersionOf(callerContext(), invoiceId);
        // A refusal returns before the hourglass is set.
        if (!MayCancel(id)) return;
        forms::setScreenPointer(forms::vbHourglass);
        if (forms::msgBox(
                "Are You Sure Want To Delete The Entry - " + flexMaster.TextMatrix(row, 1),
                forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                callerContext().MsgboxTitle) != forms::vbYes) {
            forms::setScreenPointer(forms::vbDefault);
            return;
        }
        // The dialog is fetched by name and kept alive for the whole handler. Its id and version
        // must be set before Show.
        auto& dialog = static_cast<frmCancel&>(forms::byName("frmCancel"));
        const auto keep = dialog.keepAlive();
        dialog.invoiceId = invoiceId;
        dialog.openedVersion = opened;
        dialog.Show(forms::vbModal);
        // The dialog may have unloaded itself already, so it is unloaded here only if it is still
        // loaded.
        if (dialog.loaded()) forms::unload(dialog, forms::vbFormCode);
        // Mode "E" makes updateRegisterRow overwrite the grid's current row instead of appending
        // one, which is why the row is selected next.
        registerContext().strMode = "E";
        flexMaster.setRow(row);
        UpdateRegisterRow("ihInvoiceID=" + id, id);
        RepaintCancelledRows();
        SetButtonStates();
        selectWholeRow(flexMaster, row);
    });
    forms::setScreenPointer(forms::vbDefault);
}

// Paints each row whose cancelled cell reads Yes. The repeat fill style makes one colour cover the
// whole selected row. The caller's fill style is restored afterwards.
void FrmMaster::RepaintCancelledRows() {
    const int fillStyle = flexMaster.FillStyle();
    flexMaster.setFillStyle(forms::flexFillRepeat);
    for (int r = flexMaster.FixedRows(); r < flexMaster.Rows(); ++r) {
        if (flexMaster.TextMatrix(r, 5) != "Yes") continue;
        selectWholeRow(flexMaster, r);
        flexMaster.setCellBackColor(kRed);
    }
    flexMaster.setFillStyle(fillStyle);
}

}  // namespace siq::reg
