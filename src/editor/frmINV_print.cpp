// frmINV: the preview of the document loaded through the return number.
#include "common/caller_context.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "platform/forms/constants.h"
#include "platform/forms/ui_host.h"
#include "printing/report_session.h"

namespace siq::editor {

// lngReturnedInvoiceID stays below 1 until a returned invoice is shown. The hourglass is reset on
// both branches. The id is narrowed to 32 bits before it is wrapped, and the report object is kept
// in previewReport_.
void frmINV::cmdpreview_Click() {
    forms::setScreenPointer(forms::vbHourglass);
    if (lngReturnedInvoiceID < 1) {
        forms::msgBox("Enter Return No.", forms::vbInformation, callerContext().MsgboxTitle);
        detail::trap("cmdpreview_Click", [&] { txtReturnNo.SetFocus(); });
    } else {
        previewReport_ = printing::printSpecialInvoice(
            "frmINV", Variant(static_cast<long>(static_cast<int32_t>(lngReturnedInvoiceID))));
    }
    forms::setScreenPointer(forms::vbDefault);
}

}  // namespace siq::editor
