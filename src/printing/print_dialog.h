#pragma once
// The print dialog as the register opens it, without the dialog's class.

namespace siq::printing {

// Shows the print dialog for the register's selected document, modally.
void showPrintDialog();

}  // namespace siq::printing
