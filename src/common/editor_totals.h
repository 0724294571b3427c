#pragma once
// The editor's totals recomputed from its item lines. It works on the editor's controls by
// name, so the screens that change the editor's lines (item entry, the register's loader,
// returns) need not know the editor's class.
namespace siq::forms {
class Form;
}

namespace siq {

// Recomputes txtTotalTax, txtBillTotal, txtGrandTotal, txtInvoiceAmount and txtWords of the
// editor from its lvwBillItems. Raises Object required (424) when the form lacks one of them.
void RefreshEditorTotals(forms::Form& editor);
// The same on this thread's loaded "frmINV"; Object required (424) when it is not loaded.
void RefreshEditorTotals();

}  // namespace siq
