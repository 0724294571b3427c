#pragma once
// The printing routines the editor calls: the cash drawer before a save and on F12, the text
// bill after a save. Printing sits above the editor and installs its routines at start-up;
// until it does, the drawer is kicked here (cashDrawerToPort) and no bill is printed.
#include <cstdint>
#include <functional>

namespace siq::editor {

struct BillOutputs {
    std::function<void()> CashDrawerCheck;
    std::function<void(int64_t documentId)> PrintBill;
};

// Installed once per process before any screen shows; an empty member keeps the default.
void setBillOutputs(BillOutputs outputs);
const BillOutputs& billOutputs();

// When the shop uses a drawer ("cashdrawer" 1): "QKKL" CR LF to the "cashdrawerport" file of
// the application folder. Raises when the port cannot be written.
void cashDrawerToPort();

}  // namespace siq::editor
