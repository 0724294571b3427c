#pragma once
// The editor's faces toward the screens that work on its document: item entry, other-charges
// entry, the item lookup and the return path. They reach the editor only through these, never
// through its controls; the lists and grids handed out are read and written through the typed
// rows (common/rows), the only code that knows their columns.
#include <cstdint>
#include <string>

namespace siq::forms {
class ListItem;
class ListView;
}  // namespace siq::forms

namespace siq::editor {

// The two ShopSetting.txt switches the editor reads at load; item entry reads them too.
struct EditorSettings {
    int GodownDesWithParentDep = 0;
    int NeedDiscount = 0;
    bool SPCheck = false;  // the package's selling-price check
};
EditorSettings& editorSettings();  // this thread's copy

// The item lines of the document being edited, as the item lookup reads them.
class DocumentItemLines {
  public:
    virtual forms::ListView& itemLines() = 0;  // BillLine rows
    virtual forms::ListItem* selectedItemLine() = 0;
    // "N" while a new line is entered, "E" while the selected one is changed.
    virtual const std::string& lineMode() const = 0;

  protected:
    ~DocumentItemLines() = default;
};

class LineEntryHost : public DocumentItemLines {
  public:
    // The loaded editor; Object required (424) when there is none.
    static LineEntryHost& loaded();

    virtual forms::ListView& chargeLines() = 0;      // ChargeLine rows
    virtual forms::ListView& allocationLines() = 0;  // AllocationRow rows
    virtual void setLineMode(std::string mode) = 0;

    virtual bool customerChosen() const = 0;
    virtual int64_t customerId() const = 0;  // 0 when none is chosen
    // A cash document takes its currency from the bank/cash account.
    virtual bool bankCashInUse() const = 0;
    virtual int64_t bankCashAccountId() const = 0;  // 0 when none is chosen
    // The currency of the account the document is settled through (0 when it has none).
    virtual int16_t documentCurrency() const = 0;
    virtual double discountPercent() const = 0;  // the document's discount percent

    // Re-prices every line for the customer and the document percent.
    virtual void ApplyDiscount() = 0;
    // The item totals, and the other-charges total, shown again from the lines.
    virtual void refreshTotals() = 0;
    virtual void refreshChargeTotal() = 0;

    // The user-auditing snapshot of the document's values, when the auditing object is
    // installed: kept now, and compared later. Without it nothing is kept and nothing changed.
    virtual void keepValuesForAudit() = 0;
    virtual bool valuesChangedForAudit() = 0;

  protected:
    ~LineEntryHost() = default;
};

// Item entry, as the editor and the item lookup see it.
class ItemEntryScreen {
  public:
    // Lines are accepted (OK enabled) exactly when the editor's own OK is.
    virtual void acceptLines(bool accept) = 0;
    // A packing chosen in the lookup: its barcode entered as if typed and Enter pressed.
    virtual void takeBarcode(const std::string& barcode) = 0;

  protected:
    ~ItemEntryScreen() = default;
};

}  // namespace siq::editor
