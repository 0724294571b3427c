#pragma once
// Printing the register's selected document through the report engine.
#include <memory>
#include <string>
#include <string_view>

#include "printing/report_session.h"

namespace siq::reg {

using printing::ReportSession;

// The report file: the quotation, or the quotation with tax when GST is enabled and active.
std::string registerReportPath(bool enableGst, bool activateGst);

// Opens the report, logs on (printing::openReportEngine), sets the title, shop, document id
// and user name and shows the preview.
ReportSession printRegisterDocument(std::string_view documentIdText);

}  // namespace siq::reg
