#pragma once
// Printing the register's selected document through the report engine.
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace siq::reg {

// The engine objects of the last print; they stay while the preview is up.
struct ReportSession {
    std::shared_ptr<Dispatch> application;
    std::shared_ptr<Dispatch> report;
    std::shared_ptr<Dispatch> options;
    std::shared_ptr<Dispatch> parameters;
};

// The report file: the quotation, or the quotation with tax when GST is enabled and active.
std::string registerReportPath(bool enableGst, bool activateGst);

// Opens the report, logs on with the application folder's siq.conf values (ReportServer,
// ReportDatabase, ReportUser, ReportPassword), sets the title, shop, document id and user
// name and shows the preview.
ReportSession printRegisterDocument(std::string_view documentIdText);

}  // namespace siq::reg
