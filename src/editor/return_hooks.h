#pragma once
// The return kinds ("RA", "RB") work on the editor from src/returns, which sits above it. The
// return path installs its routines for each thread that shows the screens, as the rest of the
// caller context is per thread. With nothing installed the return boxes do nothing, and a save
// that needs the returned lines written refuses (see saveReturnAfterDespatch).
#include <cstdint>
#include <functional>

namespace siq::editor {

class ReturnDocument;

struct ReturnHooks {
    // Enter in txtReturnNo: looks the invoice up and loads it into the editor.
    std::function<void(ReturnDocument&)> lookUpReturnNo;
    // cmdReturn: the return entry screen for the loaded invoice.
    std::function<void(ReturnDocument&)> openReturnEntry;
    // A returned line of the item list chosen for change (double-click, Enter, Edit).
    std::function<void(ReturnDocument&)> changeReturnedLine;
    // Save of an "RA" document, inside the save's transaction after its sold lines: the
    // returned lines, the expiry and location arrivals and, when finished, the stock update.
    // Missing, the save raises and rolls back rather than store a return without its lines.
    std::function<void(ReturnDocument&, int64_t documentId)> saveReturnAfterDespatch;
};

// Installs the routines for the calling thread (not while one of its editors is shown).
void installReturnHooks(ReturnHooks hooks);
// The calling thread's routines; empty ones when none were installed on it.
const ReturnHooks& returnHooks();

}  // namespace siq::editor
