#include "items/frmPopupItem.h"

#include "platform/automation/error.h"

namespace siq::items {

frmPopupItem::frmPopupItem() : Form("frmPopupItem") {
    txtguarantee.setVisible(false);
    txtNotes.setVisible(false);
    addLateBoundMembers();
    hookEvents();
}

// Other screens (the lookup grid sits below this folder) reach these members by name.
void frmPopupItem::addLateBoundMembers() {
    addProperty(
        "ItemId", [this] { return Variant(itemId_); },
        [this](const Variant& v) { itemId_ = static_cast<long>(v.toInt()); });
    addProperty(
        "PreviousRate", [this] { return Variant(previousRate_); },
        [this](const Variant& v) { previousRate_ = v.toDouble(); });
    addMethod("txtBarcode_Enter", [this](std::span<Variant>) {
        txtBarcode_Enter();
        return Variant();
    });
    addMethod("DisplayBarcodeDetails", [this](std::span<Variant> a) {
        DisplayBarcodeDetails(a.empty() ? "" : a[0].toString(),
                              a.size() > 1 ? static_cast<long>(a[1].toInt()) : 0);
        return Variant();
    });
    addMethod("EditCurrentRow", [this](std::span<Variant>) {
        EditCurrentRow();
        return Variant();
    });
    addMethod("getConvertedPackQuantity", [this](std::span<Variant> a) {
        if (a.size() < 3)
            throw AutomationError(err::BadParamCount, "frmPopupItem",
                                  "Invalid number of parameters");
        return Variant(getConvertedPackQuantity(static_cast<long>(a[0].toInt()),
                                                static_cast<int>(a[1].toInt()), a[2].toDouble()));
    });
    addMethod("ConvertCostPrice", [this](std::span<Variant> a) {
        return Variant(ConvertCostPrice(a.empty() ? 0 : static_cast<int>(a[0].toInt())));
    });
    addMethod("ProcQtyConversion", [this](std::span<Variant>) {
        ProcQtyConversion();
        return Variant();
    });
}

frmPopupItem::~frmPopupItem() = default;

void frmPopupItem::registerForm() {
    forms::FormFactory::add("frmPopupItem", [] { return std::make_unique<frmPopupItem>(); });
}

void frmPopupItem::hookEvents() {}
void frmPopupItem::Form_Load() {}
void frmPopupItem::Form_Activate() {}
void frmPopupItem::txtBarcode_Enter() {}
void frmPopupItem::DisplayBarcodeDetails(std::string_view, long) {}
void frmPopupItem::EditCurrentRow() {}
double frmPopupItem::getConvertedPackQuantity(long, int, double value) {
    return value;
}
double frmPopupItem::ConvertCostPrice(int) {
    return 0;
}
void frmPopupItem::ProcQtyConversion() {}

}  // namespace siq::items
