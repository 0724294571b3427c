#pragma once
// The report engine stand-in: an automation server that opens report files (report_file.h),
// takes parameter values, logs on to the report's data source and renders a text preview
// into the application folder's preview.txt (title first, then the report's lines, CR LF).
//
// Objects and dispatch ids, as callers use them:
//   application  5 OpenReport(path) -> report     6 LogOnServer(driver, server, database,
//                                                   user, password)
//   report      27 ParameterFields -> collection  28 PrintWindowOptions -> options
//               33 Preview(title, left, top, width, height, window style)
//   collection   0 Item(name or 1-based number) -> parameter field
//   field       16 SetCurrentValue(value)
//   options      7, 8, 12, 14: window switches (booleans)
// The password is kept only for the logon; it never appears in a preview or an error.
#include <string>

namespace siq::report {

inline constexpr const char* kReportEngineProgId = "Crystal.CRPE.Application";

namespace dispid {
constexpr int OpenReport = 5;
constexpr int LogOnServer = 6;
constexpr int ParameterFields = 27;
constexpr int PrintWindowOptions = 28;
constexpr int Preview = 33;
constexpr int Item = 0;
constexpr int SetCurrentValue = 16;
}  // namespace dispid

// Makes the engine creatable by its ProgID (siq::CreateObject).
void registerReportEngine();

// appFolder() + "/preview.txt"
std::string previewPath();

}  // namespace siq::report
