/*
 * Both overloads hand the work to frmINV::refreshTotals. The one without an argument first looks
 * up the loaded frmINV in the form catalog and raises an automation error when none is found.
 */
#include "editor/editor_totals.h"

#include "common/error_log.h"
#include "editor/frmINV.h"
#include "platform/automation/error.h"
#include "platform/forms/form_catalog.h"

namespace siq {

void RefreshEditorTotals(editor::frmINV& editor) {
    editor.refreshTotals();
}

void RefreshEditorTotals() {
    auto* editor = dynamic_cast<editor::frmINV*>(forms::findLoaded(typeid(editor::frmINV)));
    if (!editor)
        throw AutomationError(err::ObjectRequired, kProjectSource,
                              "Object required: frmINV is not loaded");
    editor->refreshTotals();
}

}  // namespace siq
