#pragma once
// What the line-entry screens (item entry, other-charges entry) see of the editor: its lists,
// the selected item line, the line mode and the few header values they read. They reach the
// editor through this, never through its controls; the lists are read and written through
// the typed rows (common/rows).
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

class LineEntryHost {
  public:
    // The loaded editor; Object required (424) when there is none.
    static LineEntryHost& loaded();

    virtual forms::ListView& itemLines() = 0;        // BillLine rows
    virtual forms::ListView& chargeLines() = 0;      // ChargeLine rows
    virtual forms::ListView& allocationLines() = 0;  // AllocationRow rows
    virtual forms::ListItem* selectedItemLine() = 0;
    // "N" while a new line is entered, "E" while the selected one is changed.
    virtual const std::string& lineMode() const = 0;
    virtual void setLineMode(std::string mode) = 0;

    virtual bool customerChosen() const = 0;
    virtual int64_t customerId() const = 0;  // 0 when none is chosen
    // A cash document takes its currency from the bank/cash account.
    virtual bool bankCashInUse() const = 0;
    virtual int64_t bankCashAccountId() const = 0;  // 0 when none is chosen
    virtual double discountPercent() const = 0;     // the document's discount percent

    // Re-prices every line for the customer and the document percent.
    virtual void ApplyDiscount() = 0;
    virtual void refreshTotals() = 0;

  protected:
    ~LineEntryHost() = default;
};

}  // namespace siq::editor
