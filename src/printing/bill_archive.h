#pragma once
// The bill archive: every text bill sent to a printer port, kept byte for byte in
// siqBillArchive with its document, port, time, user and print number, so that the register
// can send it again. Bills shown on screen are not kept: they never left the shop.
#include <cstdint>
#include <optional>
#include <string>

namespace siq::printing {

struct ArchivedBill {
    int printNo = 0;
    std::string port;
    std::string bytes;  // as sent, in the printer's code page
    bool reprint = false;
};

// Stores the bytes sent for the caller's shop's document as its next print (one above the
// last; the first is 1) on the caller's connection, inside whatever transaction is open
// there. Gives the print number.
int archiveBill(int32_t documentId, const std::string& port, const std::string& bytes,
                bool reprint);

// The document's print with that number; none when it was never stored.
std::optional<ArchivedBill> archivedBill(int32_t documentId, int printNo);

// Sends the document's last bill that was not itself a reprint again to the shop's printer
// port (ShopSetting.txt port), stores what was sent as the next print and gives its number.
// With ShopSetting.txt "markreprint" 1 the copy starts with a line that names it a reprint and
// its print number; by default (0 or missing) the bytes go out as first printed. None when
// the document has no bill stored. Raises what the port raises (nothing is stored then).
std::optional<int> ReprintBill(int32_t documentId);

// The line that starts a marked reprint: "*** REPRINT (print N) ***", centred on the page.
std::string reprintMark(int printNo, long pageWidth);

}  // namespace siq::printing
