#pragma once
// What the text bill's routines share during one print, one copy per thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    std::optional<SettingsSnapshot> settingsFile;
};

BillState& billState();

// One printed item: the text in the printer's code page, then CR LF.
void printLine(std::string_view text);

}  // namespace siq::printing
