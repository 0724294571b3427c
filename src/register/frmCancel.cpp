/*
 * Runs the deletion dialog: it takes a reason and cancels the quotation whose invoiceId it holds,
 * inside one transaction on the shared connection. Form_Load gives the dialog its own database
 * helper on the caller's connection. OK and a window close both go through CancelDocument, whose
 * return value decides whether the dialog may close. OK stays disabled after a committed cancel or
 * a stale-version refusal.
 */
#include "register/frmCancel.h"

#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "platform/ado/recordset.h"
#include "platform/automation/utf8_text.h"
#include "register/register_internal.h"

namespace siq::reg {

using namespace detail;

namespace {

constexpr const char* kCancelForm = "frmCancel";
// The user name, a colon and the reason are cut together to this many characters.
constexpr std::size_t kRemarkLength = 250;

// Every dialog routine reports failures through trapped under the "frmCancel" form name.
template <class F>
void cancelTrap(std::string_view routine, F&& body) {
    trapped(kCancelForm, routine, std::forward<F>(body));
}

}  // namespace

frmCancel::frmCancel() : Form("frmCancel") {
    setCaption("Reason For Deletion");
    cmdOk.setCaption("&OK");
    Load = [this] { Form_Load(); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    txtcanreason.KeyPress = [this](int& k) { txtcanreason_KeyPress(k); };
    QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
}

void frmCancel::Form_Load() {
    cancelTrap("Form_Load", [&] {
        objDB_.emplace();
        objDB_->setConnection(callerContext().adocon);
    });
}

void frmCancel::txtcanreason_KeyPress(int& keyAscii) {
    if (keyAscii == '\'') keyAscii = 0;  // the reason goes into SQL text
    // Enter is swallowed as well, and focus moves on to OK.
    if (keyAscii == forms::vbKeyReturn) {
        keyAscii = 0;
        focusIfPossible(cmdOk);
    }
}

void frmCancel::cmdOk_Click() {
    // The dialog closes only when CancelDocument reports done.
    if (CancelDocument()) forms::unload(*this, forms::vbFormCode);
}

// Closing with the window button asks for the same action as OK; with no reason given the
// person changed their mind, so the dialog closes and nothing is cancelled.
void frmCancel::Form_QueryUnload(int& cancel, int unloadMode) {
    // Only a close from the window's control menu acts here, and only while OK is still enabled,
    // that is, before any commit or refusal.
    if (unloadMode != forms::vbFormControlMenu || !cmdOk.Enabled()) return;
    if (trimBlanks(txtcanreason.Text()).empty()) return;
    // A failed cancel with a reason given keeps the dialog open.
    if (!CancelDocument()) cancel = 1;
}

bool frmCancel::CancelDocument() {
    // done becomes true after a commit or after the despatch refusal. An empty reason or a
    // stale-version refusal leaves it false.
    bool done = false;
    cancelTrap("cmdOk_Click", [&] {
        auto& ctx = callerContext();
        auto& conn = sharedConnection();
        userAuditing().setLoggedTime(now());
        const std::string id = std::to_string(invoiceId);
        // The transaction opens before the reason check, so each early return below rolls it back
        // first.
        conn.BeginTrans();
        try {
            const std::string reason(trimBlanks(storableText(txtcanreason.Text())));
            if (reason.empty()) {
                conn.RollbackTrans();
                inform("Enter reason for deletion");
                focusIfPossible(txtcanreason);
                return;
            }
            auto user = conn.Execute("select username from lousers where shopid=" + shopId() +
                                     " and userid=" + ado::sqlNumber(ctx.intUserID));
            // With no user row or a Null name, the remark starts with ":".
            const Variant name = user->Eof() ? Variant() : user->Fields(0).Value();
            user->Close();
            std::string remark =
                std::string(trimBlanks(name.isNull() || name.isEmpty() ? "" : name.toString())) +
                ":" + reason;
            remark = firstCharacters(remark, kRemarkLength);

            auto despatched = conn.Execute(
                "select count(despatch) from  losSIQuotationDetail where despatch=1 "
                "and idInvoiceid=" +
                id + " and idshopid=" + shopId());
            const double count = val(despatched->Fields(0).Value().toString());
            despatched->Close();
            // Any despatched detail line blocks the cancel; done is set so the dialog closes with
            // nothing changed.
            if (count >= 1) {
                conn.RollbackTrans();
                inform("Goods despatched from godown. Can't delete invoice");
                done = true;
                return;
            }
            if (const editor::Refusal refusal =
                    editor::staleCancelRefusal(ctx, invoiceId, openedVersion)) {
                conn.RollbackTrans();
                inform(*refusal);
                cmdOk.setEnabled(false);
                return;
            }

            ado::Recordset rs;
            rs.Open("Select * from losSIQuotationHeader where ihinvoiceid = " + id +
                        " and ihshopid=" + shopId(),
                    ctx.adocon, ado::adOpenKeyset, ado::adLockOptimistic);
            if (!rs.Eof()) {
                rs.Fields("ihcancelled").setValue(1);
                rs.Fields("ihcancelledremarks").setValue(remark);
                const Variant replaced = rs.Fields("ihnoofocdetails").Value();
                const std::string number = rs.Fields("ihInvoiceno").Value().toString();
                // A positive ihnoofocdetails names another header whose cancelled flag and remark
                // are cleared. For example, 57 restores document 57, in the same transaction.
                if (!replaced.isNull() && val(replaced.toString()) > 0)
                    conn.Execute(
                        "Update losSIQuotationHeader set ihcancelled=0, "
                        "ihcancelledremarks='' where ihinvoiceid=" +
                        numberToText(val(replaced.toString())) + " and ihshopid=" + shopId());
                // The cancelled header is written after that restore and before the arrival
                // cancel; all of them commit together.
                rs.Update();
                // Its arrivals are cancelled only with the document itself.
                conn.Execute(
                    "UPDATE losLocationArrivalDetails SET ladCancel = 1 WHERE ladTransId = " + id +
                    " AND ladInterfaceId = " + ado::sqlNumber(ctx.intinterfaceid) +
                    " AND ladShopId = " + shopId());
                userAuditing().saveUserAuditingInfo(id, number, "D");
            }
            rs.Close();
            conn.CommitTrans();
        } catch (...) {
            // Rolls back only if a transaction is still open, since an exception can come after an
            // earlier rollback, for example from inform.
            if (conn.inTransaction()) conn.RollbackTrans();
            throw;
        }
        cmdOk.setEnabled(false);
        done = true;
    });
    return done;
}

}  // namespace siq::reg
