/*
 * Holds the fixed list of document kinds and offers two ways to get one. knownKind checks and
 * normalises a code typed on the command line. chooseKind shows a modal list dialog and returns
 * the code of the row picked. Both read the same static vector, so a dialog row number indexes
 * straight back into it.
 */
#include "kind_chooser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace siq::gui {

const std::vector<DocumentKind>& documentKinds() {
    // Function-local static, built once on the first call; its order fixes the dialog rows, so row
    // i maps back to kinds[i].
    static const std::vector<DocumentKind> kinds = {
        {"Q", "Quotations"},
        {"RA", "Returns after despatch"},
        {"RB", "Returns before despatch"},
        {"CA", "Cash invoices"},
        {"CR", "Credit invoices"},
    };
    return kinds;
}

bool knownKind(std::string& code) {
    // Upper-cases the input before comparing, so "ra" matches "RA" and code is rewritten to the
    // table's spelling. With no match, code is left as it was and false is returned.
    const QString wanted = QString::fromStdString(code).toUpper();
    for (const auto& kind : documentKinds())
        if (wanted == kind.code) {
            code = kind.code;
            return true;
        }
    return false;
}

std::optional<std::string> chooseKind(std::string_view current) {
    QDialog dialog;
    dialog.setWindowTitle("Documents to work on");
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget;
    auto* label = new QLabel("&Which documents does the register list?");
    label->setBuddy(list);
    for (const auto& kind : documentKinds()) {
        list->addItem(QString("%1 (%2)").arg(kind.words, kind.code));
        // Preselects the row whose code equals current; if none matches, the check below falls
        // back to the first row, quotations.
        if (current == kind.code) list->setCurrentRow(list->count() - 1);
    }
    if (list->currentRow() < 0) list->setCurrentRow(0);
    list->setMinimumWidth(list->sizeHintForColumn(0) + 40);
    // Height fits exactly count rows plus the frame, so all five kinds show without a scroll bar.
    list->setFixedHeight(list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth() + 4);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("&Open register", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("&Quit", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Double-click or Enter on an item accepts the dialog just as the Open button does.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    list->setFocus();
    // Quit, Escape or closing the window all give nullopt, which the caller treats as the end of
    // choosing.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return std::string(documentKinds()[list->currentRow()].code);
}

}  // namespace siq::gui
