#pragma once
// The report engine, created and logged on to the report data source.
#include <memory>

#include "platform/automation/dispatch.h"

namespace siq::printing {

// Creates the engine by its ProgID and logs on with the siq.conf values ReportDriver,
// ReportServer, ReportDatabase, ReportUser (defaults "pdsodbc.dll", "grnsmlvri5",
// "adminv2", "admin") and ReportPassword (no default: it lives only in siq.conf).
// Raises what the engine raises.
std::shared_ptr<Dispatch> openReportEngine();

}  // namespace siq::printing
