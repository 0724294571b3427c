// FrmFetch: choosing an item for item entry, and closing.
#include "common/caller_context.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "lookup/FrmFetch.h"
#include "lookup/fetch_grid.h"
#include "lookup/fetch_handback.h"
#include "lookup/fetch_internal.h"
#include "platform/ado/sql_quote.h"

namespace siq::lookup {

using namespace detail;

void FrmFetch::cmdOk_Click() {
    trap("cmdOk_Click", [&] { ChooseItem(); });
}

void FrmFetch::flexMaster_KeyDown(int keyCode) {
    trap("flexMaster_KeyDown", [&] {
        if (keyCode == forms::vbKeyReturn) ChooseItem();
    });
}

void FrmFetch::flexMaster_DblClick() {
    trap("flexMaster_DblClick", [&] { ChooseItem(); });
}

// Reads the chosen row's item and packing, turns them into that packing's barcode and hands it to
// item entry. The form unloads only after a handback, so a title row, a blank row or a duplicate
// leaves it open. The callers wrap this in trap.
void FrmFetch::ChooseItem() {
    const int row = flexMaster.Row();
    // A row inside the fixed title row holds no item.
    if (row < flexMaster.FixedRows()) return;
    const std::string itemId(trimBlanks(flexMaster.TextMatrix(row, kItemIdColumn)));
    if (itemId.empty()) return;
    // The duplicate test compares item numbers, so "12" and "012" count as the same item.
    if (itemAlreadyOnDocument(itemId)) {
        inform("Item already exists");
        return;
    }
    const std::string packingTypeId = flexMaster.TextMatrix(row, kPackingTypeIdColumn);
    // Both ids are read as numbers and passed through the quoting helper to build the condition.
    const std::string barcode =
        objDB_.value()
            .returnFieldFrom("aitempackingdetail", "PackingBarcode ",
                             "ItemID=" + ado::sqlNumber(val(itemId)) +
                                 " and PackingTypeID=" + ado::sqlNumber(val(packingTypeId)))
            .toString();
    handBarcodeToItemEntry(barcode);
    forms::unload(*this);
}

void FrmFetch::CmdClose_Click() {
    trap("CmdClose_Click", [&] { forms::unload(*this); });
}

}  // namespace siq::lookup
