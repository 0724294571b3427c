// frmINV: the checks of the OK action that another till can make false, run again inside the
// save's transaction after DocumentCheck.
#include "common/caller_context.h"
#include "editor/frmINV.h"

namespace siq::editor {

Refusal frmINV::SaveRefusal() const {
    const auto& ctx = callerContext();
    const bool existing = registerContext().strMode == "E";
    if (existing) {
        if (Refusal refusal = staleEditRefusal(ctx, lngInvoiceID, openedVersion)) return refusal;
    }
    if (ctx.strInvoiceType == "RA")
        return returnAfterDespatchRefusal(ctx, existing ? lngInvoiceID : 0, lvwBillItems);
    if (ctx.strInvoiceType == "RB" && !existing && lngReturnedInvoiceID > 0)
        return returnBeforeDespatchRefusal(ctx, lngReturnedInvoiceID);
    return std::nullopt;
}

}  // namespace siq::editor
