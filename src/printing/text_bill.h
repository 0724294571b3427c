#pragma once
// The fixed-width text bill and the cash drawer. The bill goes to the shop's printer port, or
// to the text-to-screen file (direct_output.h) when the print dialog's "To Screen" is chosen;
// its page, columns, header and footer come from ShopSetting.txt.
#include <cstdint>
#include <string>
#include <string_view>

namespace siq::forms {
class Form;
}

namespace siq::printing {

// Prints the saved document (its ihInvoiceId in the caller's shop) as a paged text bill.
// Never throws: a failure (a setting that is no number, a database error, a document with no
// printable line, a port that cannot be opened) is logged under "frmINV" / "PrintBill " and
// the print stops with the output closed. A bill that reached the printer port is stored in
// the bill archive (bill_archive.h), inside the caller's open transaction if any.
void PrintBill(int32_t documentId);

// One page header of the document; gives the number of lines it printed (H). Its own
// failures are logged under "HeaderPrint " and end the header early.
// Only for PrintBill's run: it prints to the bill's open output.
int HeaderPrint(int32_t documentId);

// The footer: the shop's 'DINV' messages and the user, date and time line. Only for
// PrintBill's run; its failures reach PrintBill's trap.
void FooterPrint();

// text preceded by Int(width / 2) - Int(Len(Trim(text)) / 2) blanks; text is not trimmed.
std::string CenterText(std::string_view text, int width);
// n blanks; "" when n <= 0.
std::string Blanks(long long n);

// Opens the cash drawer when the shop uses one (cashdrawer 1): "QKKL" + CR LF to
// cashdrawerport. Restores the calling editor's normal pointer. Never throws: a failure is
// logged under "frmINV" / "CashDrawerCheck".
void CashDrawerCheck(forms::Form& caller);

}  // namespace siq::printing
