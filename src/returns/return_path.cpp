#include "returns/return_path.h"

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "editor/frmINV.h"
#include "editor/return_hooks.h"
#include "platform/forms/form_catalog.h"
#include "returns/frmReturn.h"
#include "returns/return_lookup.h"
#include "returns/return_writers.h"

namespace siq::returns {

namespace {

void openReturnEntry(editor::frmINV& ed, const char* mode) {
    trapped("frmINV", "cmdReturn_Click ", [&] {
        if (trimBlanks(ed.txtReturnNo.Text()).empty()) return;
        auto& entry = forms::get<frmReturn>();
        entry.strMode = mode;
        entry.Show(forms::vbModal);
    });
}

}  // namespace

void installReturnPath() {
    frmReturn::registerForm();
    editor::ReturnHooks hooks;
    hooks.lookUpReturnNo = [](editor::frmINV& ed) { LookUpReturnNo(ed); };
    hooks.openReturnEntry = [](editor::frmINV& ed) { openReturnEntry(ed, "N"); };
    hooks.changeReturnedLine = [](editor::frmINV& ed) { openReturnEntry(ed, "E"); };
    hooks.saveReturnAfterDespatch = [](editor::frmINV& ed, int64_t documentId) {
        SaveReturnAfterDespatch(callerContext(), ed, documentId);
    };
    editor::installReturnHooks(std::move(hooks));
}

}  // namespace siq::returns
