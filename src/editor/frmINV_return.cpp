// frmINV: the return boxes and a returned line's change, handed to the return path.

#include "common/entry_aids.h"
#include "common/rows/bill_line.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "editor/return_hooks.h"

namespace siq::editor {

using namespace detail;

namespace {

ReturnHooks& installedHooks() {
    static ReturnHooks hooks;
    return hooks;
}

}  // namespace

void installReturnHooks(ReturnHooks hooks) {
    installedHooks() = std::move(hooks);
}

const ReturnHooks& returnHooks() {
    return installedHooks();
}

void frmINV::txtReturnNo_KeyPress(int& keyAscii) {
    trap("txtReturnNo_KeyPress", [&] {
        if (keyAscii == forms::vbKeyReturn && txtReturnNo.Enabled() &&
            returnHooks().lookUpReturnNo) {
            keyAscii = 0;
            returnHooks().lookUpReturnNo(*this);
            return;
        }
        EnterToTab(keyAscii);
    });
}

void frmINV::cmdReturn_Click() {
    if (returnHooks().openReturnEntry) returnHooks().openReturnEntry(*this);
}

bool frmINV::ChangeReturnedLine() {
    forms::ListItem* line = lvwBillItems.SelectedItem();
    if (!line || !BillLine(*line).isReturned() || !returnHooks().changeReturnedLine) return false;
    returnHooks().changeReturnedLine(*this);
    return true;
}

}  // namespace siq::editor
