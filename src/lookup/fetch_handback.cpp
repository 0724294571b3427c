#include "lookup/fetch_handback.h"

#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "platform/automation/error.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"

namespace siq::lookup {

namespace {

template <class C>
C& controlOf(forms::Form& form, std::string_view name) {
    auto* control = dynamic_cast<C*>(form.control(name));
    if (!control)
        throw AutomationError(err::MemberNotFound, form.Name() + "." + std::string(name),
                              "Object doesn't support this property or method");
    return *control;
}

}  // namespace

bool itemAlreadyOnDocument(std::string_view itemId) {
    forms::Form* editor = forms::findLoaded("frmINV");
    if (!editor) return false;
    auto& lines = controlOf<forms::ListView>(*editor, "lvwBillItems");
    const bool editing = editor->get("strLineMode").toString() == "E";
    const forms::ListItem* skipped = editing ? lines.SelectedItem() : nullptr;
    const double wanted = val(itemId);
    for (BillLine line : BillLines(lines)) {
        if (&line.item() == skipped) continue;
        if (static_cast<double>(line.itemId()) == wanted) return true;
    }
    return false;
}

void handBarcodeToItemEntry(const std::string& barcode) {
    forms::Form* entry = forms::findLoaded("frmPopupItem");
    if (!entry) return;
    const auto keep = entry->keepAlive();
    controlOf<forms::TextBox>(*entry, "txtBarcode").setText(barcode);
    entry->callv("txtBarcode_Enter");
}

}  // namespace siq::lookup
