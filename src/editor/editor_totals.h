#pragma once
// The editor's item totals recomputed from its item lines: txtTotalTax, txtBillTotal,
// txtGrandTotal, txtInvoiceAmount and txtWords. Other screens ask for it through the editor's
// faces (LineEntryHost::refreshTotals).
namespace siq::editor {
class frmINV;
}

namespace siq {

void RefreshEditorTotals(editor::frmINV& editor);
// The same on this thread's loaded editor; Object required (424) when none is loaded.
void RefreshEditorTotals();

}  // namespace siq
