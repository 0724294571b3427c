/*
 * Edits a line's guarantee or note text in a modal dialog. showGuaranteeNotes fills in the
 * caption, the prompt, blnGuarantee and the current text from the item screen before the modal
 * Show. OK copies the text back to the matching hidden box on that screen.
 */
#include "items/frmGuaranteeNNotes.h"

#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"

namespace siq::items {

namespace {
constexpr const char* kForm = "frmGuaranteeNNotes";
}  // namespace

frmGuaranteeNNotes::frmGuaranteeNNotes() : Form(kForm) {
    setWidth(5000);
    setHeight(2600);
    lblGuaranteeNNotes.Move(120, 120, 4600, 315);
    txtGuaranteeNNotes.Move(120, 500, 4600, 900);
    txtGuaranteeNNotes.setMultiLine(true);
    cmdOk.Move(2400, 1600, 1100, 400);
    cmdOk.setCaption("&OK");
    cmdCancel.Move(3620, 1600, 1100, 400);
    cmdCancel.setCaption("&Cancel");
    Activate = [this] { Form_Activate(); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { trapped(kForm, "cmdCancel_Click", [&] { forms::unload(*this); }); };
}

void frmGuaranteeNNotes::Form_Activate() {
    // Selecting all the text lets the user replace it by simply typing.
    trapped(kForm, "Form_Activate", [&] {
        txtGuaranteeNNotes.setSelStart(0);
        txtGuaranteeNNotes.setSelLength(static_cast<int>(txtGuaranteeNNotes.Text().size()));
    });
}

void frmGuaranteeNNotes::cmdOk_Click() {
    trapped(kForm, "cmdOk_Click", [&] {
        auto* item = dynamic_cast<frmPopupItem*>(forms::findLoaded(typeid(frmPopupItem)));
        // Without a loaded item screen the text is dropped, and the dialog still closes.
        if (item) {
            if (blnGuarantee)
                item->txtguarantee.setText(txtGuaranteeNNotes.Text());
            else
                item->txtNotes.setText(txtGuaranteeNNotes.Text());
        }
        forms::unload(*this);
    });
}

void showGuaranteeNotes(frmPopupItem& item, bool guarantee) {
    auto& dialog = forms::get<frmGuaranteeNNotes>();
    // keepAlive holds the dialog while OK or Cancel unloads it during Show.
    const auto keep = dialog.keepAlive();
    dialog.setCaption(guarantee ? "Guarantee" : "Notes");
    dialog.lblGuaranteeNNotes.setCaption(guarantee
                                             ? "Please enter the guarantee details and click OK"
                                             : "Please enter the Notes and click OK");
    // All setup must happen before Show, which blocks until the dialog is unloaded.
    dialog.blnGuarantee = guarantee;
    dialog.txtGuaranteeNNotes.setText(guarantee ? item.txtguarantee.Text() : item.txtNotes.Text());
    dialog.Show(forms::vbModal);
}

}  // namespace siq::items
