/*
 * Recomputes an editor form's money totals from the lines of its bill-item list and writes them
 * into the form's text boxes. Each control is looked up by name and class before any text changes,
 * so a missing one raises Object required with the form untouched. The loop sums bill amount, tax
 * and grand total per line. The last three writes are chained: the invoice amount is formatted
 * from the bill total's shown text, and the words from the invoice amount's text, so their order
 * matters. The parameterless overload finds the loaded "frmINV" and delegates.
 */
#include "common/editor_totals.h"

#include <string>

#include "common/amount_in_words.h"
#include "common/error_log.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "platform/automation/error.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"

namespace siq {

namespace {

template <class T>
T& editorControl(forms::Form& editor, const char* name) {
    // dynamic_cast gives null both when no control has the name and when it is of another class;
    // both raise the same error naming form and control.
    auto* c = dynamic_cast<T*>(editor.control(name));
    if (!c)
        throw AutomationError(err::ObjectRequired, kProjectSource,
                              "Object required: " + editor.Name() + "." + name);
    return *c;
}

}  // namespace

void RefreshEditorTotals(forms::Form& editor) {
    auto& lines = editorControl<forms::ListView>(editor, "lvwBillItems");
    auto& txtTotalTax = editorControl<forms::TextBox>(editor, "txtTotalTax");
    auto& txtGrandTotal = editorControl<forms::TextBox>(editor, "txtGrandTotal");
    auto& txtBillTotal = editorControl<forms::TextBox>(editor, "txtBillTotal");
    auto& txtInvoiceAmount = editorControl<forms::TextBox>(editor, "txtInvoiceAmount");
    auto& txtWords = editorControl<forms::TextBox>(editor, "txtWords");

    // With no lines the loop never runs, so the tax box keeps this "0".
    txtTotalTax.setText("0");
    txtGrandTotal.setText("0");
    double billSum = 0, grandSum = 0, taxSum = 0;
    for (BillLine line : BillLines(lines)) {
        const double actualRate = line.actualRate();
        const double amount = line.amount();
        // A line sold below its rate without tax counts at its amount, not at the list rate.
        if (actualRate >= line.rateWithoutTax())
            grandSum += actualRate * line.packingQty();
        else
            grandSum += amount;
        billSum += amount;
        taxSum += line.taxAmount();
        // Rewritten after every line, so the last write holds the full sum: lines taxed 1.5 and
        // 2.25 leave "3.75".
        txtTotalTax.setText(formatNumber(taxSum, "0.00"));
    }
    txtBillTotal.setText(numberToText(billSum));
    // An empty list keeps the grand total at "0".
    if (lines.ListItems.Count() > 0) txtGrandTotal.setText(formatNumber(grandSum, "0.00"));
    // Reads back the bill total's text, not billSum, so the invoice amount follows the text just
    // shown.
    txtInvoiceAmount.setText(formatText(txtBillTotal.Text(), "0.00##"));
    txtWords.setText(fnAmountInWords(txtInvoiceAmount.Text()));
}

void RefreshEditorTotals() {
    forms::Form* editor = forms::findLoaded("frmINV");
    if (!editor)
        throw AutomationError(err::ObjectRequired, kProjectSource,
                              "Object required: frmINV is not loaded");
    RefreshEditorTotals(*editor);
}

}  // namespace siq
