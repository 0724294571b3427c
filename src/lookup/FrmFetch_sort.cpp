// FrmFetch: sorting and searching the list, as the register does.
#include "common/data_grid.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "lookup/FrmFetch.h"
#include "lookup/fetch_internal.h"

namespace siq::lookup {

using namespace detail;

namespace {

// The last grid column a sort choice sorts on.
int lastSortColumn(std::string_view title, int first) {
    // Falls back to first, so a plain grid title sorts on its one column. For example,
    // "ItemDescription,PackingType" gives 3.
    for (const SortRange& sort : kCombinedSorts)
        if (title == sort.title) return sort.last;
    return first;
}

}  // namespace

// Changing the direction clears the sort choice, so the next pick in cboColNames sorts again in
// the new direction.
void FrmFetch::optAscend_Click() {
    trap("optAscend_Click", [&] { cboColNames.setListIndex(-1); });
}

void FrmFetch::optDescend_Click() {
    trap("optDescend_Click", [&] { cboColNames.setListIndex(-1); });
}

void FrmFetch::cboColNames_Click() {
    trap("cboColNames_Click", [&] {
        // An index below 0, as the direction buttons leave it, sorts nothing.
        if (cboColNames.ListIndex() < 0) return;
        forms::setScreenPointer(forms::vbHourglass);
        // ItemData holds the choice's first grid column.
        const int first = static_cast<int>(cboColNames.ItemData(cboColNames.ListIndex()));
        const int last = lastSortColumn(cboColNames.Text(), first);
        // With neither option set, the grid keeps its order.
        if (optAscend.Value())
            sortGrid(flexMaster, first, true, last);
        else if (optDescend.Value())
            sortGrid(flexMaster, first, false, last);
        focusIfPossible(cboColNames);
    });
    // This runs outside trap, so the pointer returns to normal even when the sort failed.
    forms::setScreenPointer(forms::vbDefault);
}

void FrmFetch::txtsearch_KeyUp(int keyCode) {
    trap("txtsearch_KeyUp", [&] {
        // Up and Down move focus to the grid, but the search still runs on every key, using the
        // trimmed text.
        if (keyCode == forms::vbKeyUp || keyCode == forms::vbKeyDown) {
            focusIfPossible(flexMaster);
        }
        searchGrid(flexMaster, cboSearch, trimBlanks(txtsearch.Text()));
    });
}

void FrmFetch::txtsearch_KeyPress(int& keyAscii) {
    trap("txtsearch_KeyPress", [&] {
        // Enter moves on to the sort direction.
        if (keyAscii == forms::vbKeyReturn) focusIfPossible(optAscend);
    });
}

}  // namespace siq::lookup
