#pragma once
// The report engine stand-in: an automation server that opens report files (report_file.h),
// takes parameter values, logs on to the report's data source, runs the report's queries there
// and renders the document into the application folder as preview.txt (title first, then the
// document's lines, CR LF), preview.html and preview.pdf; the thread's UiHost then shows it
// (ShowReportPreview). The data source named at logon maps to a connection string through
// the table datasources.conf in the application folder (NAME=sqlite:FILE, FILE relative to
// the folder, or NAME=a server connection string); a report without queries needs no data
// source.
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
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace siq::ado {
class Connection;
}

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

// appFolder() + "/preview" + extension
std::string previewPath(std::string_view extension = ".txt");

// appFolder() + "/datasources.conf"
std::string dataSourceTablePath();
// The connection the data source's name maps to; raises the logon error (naming the table,
// never the password) when the table has no such name. A data source naming the database the
// component is connected to (see useComponentConnection) runs on that connection.
std::shared_ptr<ado::Connection> openDataSource(const std::string& name);

// Where the engine finds the component's own open connection (none when not set).
void useComponentConnection(std::function<std::shared_ptr<ado::Connection>()> connection);

}  // namespace siq::report
