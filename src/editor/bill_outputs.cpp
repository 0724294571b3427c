/*
 * Keeps one process-wide set of bill outputs, starting with cashDrawerToPort for the drawer and a
 * PrintBill that does nothing. setBillOutputs replaces only the members it is given, and
 * billOutputs returns the current set. cashDrawerToPort reads the drawer settings from
 * ShopSetting.txt in the application folder and appends the drawer's kick to the port file there.
 */
#include "editor/bill_outputs.h"

#include <cctype>
#include <fstream>

#include "common/error_log.h"
#include "common/number_reader.h"
#include "common/settings_file.h"
#include "platform/automation/app_folder.h"
#include "platform/automation/error.h"

namespace siq::editor {

namespace {

BillOutputs& outputs() {
    // A function-local static, built with the defaults on first use.
    static BillOutputs installed{cashDrawerToPort, [](int64_t) {}};
    return installed;
}

std::string upperTrimmed(std::string text) {
    text = std::string(trimBlanks(text));
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void setBillOutputs(BillOutputs next) {
    if (next.CashDrawerCheck) outputs().CashDrawerCheck = std::move(next.CashDrawerCheck);
    if (next.PrintBill) outputs().PrintBill = std::move(next.PrintBill);
}

const BillOutputs& billOutputs() {
    return outputs();
}

void cashDrawerToPort() {
    const std::string settings = appFolder() + "/ShopSetting.txt";
    // Any "cashdrawer" setting that does not read as 1 leaves the drawer alone.
    if (val(fnReadSetting("cashdrawer", settings)) != 1) return;
    // Trimmed and upper-cased, so " com1 " names the file COM1.
    const std::string port = upperTrimmed(fnReadSetting("cashdrawerport", settings));
    // The port is a device name, never a path.
    if (port.empty() || port.find_first_of("/\\") != std::string::npos || port == "." ||
        port == "..")
        throw AutomationError(52, kProjectSource, "Bad file name or number");
    // Appends, so a file that is not a device collects one kick per call.
    std::ofstream out(appFolder() + "/" + port, std::ios::binary | std::ios::app);
    if (!out) throw AutomationError(75, kProjectSource, "Path/File access error");
    out << "QKKL\r\n";
}

}  // namespace siq::editor
