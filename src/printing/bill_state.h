#pragma once
// What the text bill's routines share during one print, one copy per thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/settings_file.h"
#include "platform/device/code_page.h"
#include "platform/device/port_output.h"

namespace siq::printing {

struct BillWidths {
    long W = 0;  // page width
    long SlNo = 0, D = 0, Qty = 0, Unit = 0, Rate = 0, Amount = 0;
};

// The page header's rows, read at the first page of a print and shown again on every page.
struct HeaderRows;

// The footer's messages (text, alignment) and the user's name, read once per print.
struct FooterRows {
    std::vector<std::pair<std::string, std::string>> messages;
    std::optional<std::string> user;
};

struct BillState {
    BillWidths widths;
    std::string separator;
    std::string port;
    int H = 0;       // lines of the last header
    long C = 0;      // detail lines of the current page
    bool P = false;  // actual prices; kept from the last print when the shop row is missing
    std::unique_ptr<device::PortOutput> output;
    std::string sent;  // the bytes of this print so far, for the bill archive
    std::unique_ptr<device::CodePage> codePage;
    // Read once per print, during a print.
    bool inPrint = false;
    std::shared_ptr<HeaderRows> headerRows;
    std::optional<FooterRows> footerRows;
    std::optional<SettingsSnapshot> settingsFile;
    // The bill's bytes so far: the port gets them in one write (writeBill).
    std::string pending;
};

BillState& billState();

// One printed item: the text in the printer's code page, then CR LF, kept for writeBill.
void printLine(std::string_view text);
// Hands the kept bytes to the open output; raises what its write raises.
void writeBill();

}  // namespace siq::printing
