#pragma once
// The return kinds ("RA", "RB") work on the editor from src/returns, which sits above it. The
// return path installs its routines here once at start, as item entry is reached by form name;
// with nothing installed the return boxes do nothing and a save writes no return rows.
#include <cstdint>
#include <functional>

namespace siq::editor {

class frmINV;

struct ReturnHooks {
    // Enter in txtReturnNo: looks the invoice up and loads it into the editor.
    std::function<void(frmINV&)> lookUpReturnNo;
    // cmdReturn: the return entry screen for the loaded invoice.
    std::function<void(frmINV&)> openReturnEntry;
    // A returned line of the item list chosen for change (double-click, Enter, Edit).
    std::function<void(frmINV&)> changeReturnedLine;
    // Save of an "RA" document, inside the save's transaction after its sold lines: the
    // returned lines, the expiry and location arrivals and, when finished, the stock update.
    std::function<void(frmINV&, int64_t documentId)> saveReturnAfterDespatch;
};

// Installs the routines (once, before any editor is shown; not for use while one is).
void installReturnHooks(ReturnHooks hooks);
const ReturnHooks& returnHooks();

}  // namespace siq::editor
