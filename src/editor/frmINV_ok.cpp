// frmINV: the OK action. The check, the writes and the commit run first; the register, the
// bill and the closing of the screen follow only a committed document.
#include "common/caller_context.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/settings_file.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "platform/ado/connection.h"
#include "platform/automation/app_folder.h"
#include "printing/text_bill.h"
#include "suite/form_snapshot.h"

namespace siq::editor {

using namespace detail;

void frmINV::cmdOk_Click() {
    trap("cmdOk_Click", [&] {
        if (cboCustomer.ListIndex() < 0) {
            inform("Please select a customer");
            focusIfPossible(cboCustomer);
            return;
        }
        printing::CashDrawerCheck(*this);
        auto& conn = *callerContext().adocon;
        const std::string key = saveKeeper_.keyFor([&] { return DocumentAsShown(); });
        ensureSaveKeyTable(conn);
        conn.BeginTrans();
        int64_t invoiceId = 0;
        std::optional<SavedDocument> savedBefore;
        try {
            // An earlier OK whose COMMIT went through but whose answer was lost stored this
            // very document: it is not written a second time.
            savedBefore = documentSavedUnder(callerContext(), key);
            if (savedBefore) {
                conn.CommitTrans();
                invoiceId = savedBefore->invoiceId;
            } else {
                if (!DocumentCheck()) {
                    conn.CommitTrans();
                    return;
                }
                if (const Refusal refusal = SaveRefusal()) {
                    // Another till got there first: nothing of this save is written, and the
                    // screen keeps its values.
                    conn.RollbackTrans();
                    inform(*refusal);
                    return;
                }
                forms::setScreenPointer(forms::vbHourglass);
                invoiceId = WriteDocument();
                recordSaveKey(callerContext(), key, invoiceId);
                conn.CommitTrans();
            }
        } catch (...) {
            // Nothing of the document stays and nothing is printed; the screen keeps its
            // values so that OK can be pressed again. A COMMIT whose answer was lost may have
            // stored it all the same: OK again on this very document looks for its key.
            saveKeeper_.keep(DocumentAsShown());
            if (conn.inTransaction()) conn.RollbackTrans();
            forms::setScreenPointer(forms::vbDefault);
            throw;
        }
        forms::setScreenPointer(forms::vbDefault);
        saveKeeper_.forget();
        if (savedBefore)
            inform("This document was saved as number " + savedBefore->invoiceNo +
                   " before the connection was lost. It was not saved again.");
        RefreshRegister(invoiceId);
        PrintIfWanted(invoiceId);
        blnSaved = true;
        moduleContext().documentChanged = false;
        forms::unload(*this, forms::vbFormCode);
    });
}

// Every value the clerk can change before OK, with every cell of the lists.
std::string frmINV::DocumentAsShown() const {
    // Appended in place into one buffer: a temporary text per cell, and the buffer growing
    // copy by copy, made this a good part of the save.
    std::string text;
    size_t cells = 0;
    for (const forms::ListView* list : {&lvwBillItems, &lvwOthers, &lvwAll})
        if (list->ListItems.Count() > 0)
            cells += static_cast<size_t>(list->ListItems.Count()) *
                     static_cast<size_t>(list->ListItems.Item(1).subItemCount() + 1);
    text.reserve(1024 + cells * 8);
    for (const auto& [control, value] : suite::takeSnapshot(*this))
        text.append(control).append(1, '=').append(value).append(1, '\n');
    for (const forms::ListView* list : {&lvwBillItems, &lvwOthers, &lvwAll})
        for (int i = 1; i <= list->ListItems.Count(); ++i) {
            const forms::ListItem& item = list->ListItems.Item(i);
            for (int c = 0; c <= item.subItemCount(); ++c)
                text.append(item.column(c)).append(1, '\t');
            text += '\n';
        }
    return text;
}

void frmINV::PrintIfWanted(int64_t invoiceId) {
    const std::string wanted = fnReadSetting("defaultprint", appFolder() + "/ShopSetting.txt");
    std::string flag(trimBlanks(wanted));
    if (flag == "1" || forms::msgBox("Do you want to print bill ?",
                                     forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                                     callerContext().MsgboxTitle) == forms::vbYes)
        printing::PrintBill(static_cast<int32_t>(invoiceId));
}

}  // namespace siq::editor
