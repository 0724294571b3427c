/*
 * Connects the return path to the editor. installReturnPath registers frmReturn and fills
 * ReturnHooks with routines for lookup, new entry (mode "N"), changing the selected line (mode
 * "E") and saving after despatch, then installs them. Entry opens only when the return number is
 * not blank.
 */
#include "returns/return_path.h"

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "editor/return_document.h"
#include "editor/return_hooks.h"
#include "platform/forms/form_catalog.h"
#include "returns/frmReturn.h"
#include "returns/return_lookup.h"
#include "returns/return_writers.h"

namespace siq::returns {

namespace {

void openReturnEntry(editor::ReturnDocument& ed, const char* mode) {
    trapped("frmINV", "cmdReturn_Click ", [&] {
        if (trimBlanks(ed.returnNumber()).empty()) return;
        auto& entry = forms::get<frmReturn>();
        // The mode is set before Show, because the screen's OK handler reads strMode.
        entry.strMode = mode;
        entry.Show(forms::vbModal);
    });
}

}  // namespace

void installReturnPath() {
    frmReturn::registerForm();
    editor::ReturnHooks hooks;
    hooks.lookUpReturnNo = [](editor::ReturnDocument& ed) { LookUpReturnNo(ed); };
    hooks.openReturnEntry = [](editor::ReturnDocument& ed) { openReturnEntry(ed, "N"); };
    hooks.changeReturnedLine = [](editor::ReturnDocument& ed) { openReturnEntry(ed, "E"); };
    hooks.saveReturnAfterDespatch = [](editor::ReturnDocument& ed, int64_t documentId) {
        SaveReturnAfterDespatch(callerContext(), ed, documentId);
    };
    editor::installReturnHooks(std::move(hooks));
}

}  // namespace siq::returns
