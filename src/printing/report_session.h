#pragma once
// Printing a document through the report engine, as the print dialog and the editor's
// preview do.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"

namespace siq::printing {

// The error fnGetReportPath raises when the person cancels the discount question.
inline constexpr int32_t kUserCancelledPrinting = static_cast<int32_t>(0x80040001);
inline constexpr const char* kUserCancelledPrintingText = "User cancelled printing";

// The engine objects of the last print; kept by the screen so the preview outlives the call.
struct ReportSession {
    std::shared_ptr<Dispatch> application;
    std::shared_ptr<Dispatch> report;
    std::shared_ptr<Dispatch> options;
    std::shared_ptr<Dispatch> parameters;
};

// The report file PosReportToBePrinted chooses: "D" with the discount, "N" without, "A" asks
// "Do you want to print discount seperately?" (Cancel raises kUserCancelledPrinting), any
// other value "" (the engine then fails to open it).
std::string fnGetReportPath();

// Opens reportPath in the engine, logs on, sets strReportname, strUserName, intshopid and
// intinvoiceid (documentId, passed as `documentIdValue`: a double for the dialog, a 32-bit
// integer for the editor), turns the window switches on and previews "Special Invoice"
// maximized. Raises what the engine raises.
ReportSession previewSpecialInvoice(const std::string& reportPath, const Variant& documentIdValue);

// The whole print of the dialog and the editor's preview: fnGetReportPath, then
// previewSpecialInvoice. A Cancel ends silently; other errors are logged under formName /
// "WindowsPrint" with an empty mode. Gives the session (empty when nothing was shown).
ReportSession printSpecialInvoice(const char* formName, const Variant& documentIdValue);

}  // namespace siq::printing
