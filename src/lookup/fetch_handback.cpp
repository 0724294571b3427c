#include "lookup/fetch_handback.h"

#include "common/number_reader.h"
#include "platform/automation/error.h"
#include "platform/forms/list_view.h"
#include "platform/forms/registry.h"
#include "platform/forms/text_box.h"

namespace siq::lookup {

namespace {

constexpr int kLineItemIdColumn = 10;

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
    for (int i = 1; i <= lines.ListItems.Count(); ++i) {
        const forms::ListItem& line = lines.ListItems.Item(i);
        if (&line == skipped) continue;
        if (val(line.column(kLineItemIdColumn)) == wanted) return true;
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
