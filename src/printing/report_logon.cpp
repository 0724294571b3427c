/*
 * Prepares the report engine. It registers the engine, installs the value formatter the report
 * files use and the connection source, then creates the engine object and logs it on with values
 * from the settings. Every setting left empty falls back to a fixed default, except the password,
 * which is passed as read.
 */
#include "printing/report_logon.h"

#include <string>
#include <vector>

#include "common/amount_in_words.h"
#include "common/caller_context.h"
#include "common/format.h"
#include "platform/automation/app_folder.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_render.h"

namespace siq::printing {

namespace {

std::string settingOr(const char* key, const char* fallback) {
    std::string value = componentSetting(key);
    return value.empty() ? std::string(fallback) : value;
}

// The formats the report files use: "words" (an amount in words), "date" (the short date
// form) and number patterns such as "0.00##".
std::string formatReportValue(const Variant& value, std::string_view format) {
    // Null or Empty values print as blanks in every format, before any conversion is tried.
    if (value.isNull() || value.isEmpty()) return "";
    if (format == "words") return fnAmountInWords(numberToText(value.toDouble()));
    if (format == "date") return shortDateText(value.toDate());
    // A value that is not numeric but meets a number pattern is printed as its text, unformatted.
    if (!value.isNumeric()) return value.toString();
    return formatNumber(value.toDouble(), format);
}

}  // namespace

std::shared_ptr<Dispatch> openReportEngine() {
    report::registerReportEngine();
    report::setReportFormatter(formatReportValue);
    // The lambda reads callerContext().adocon each time it runs rather than capturing the
    // connection now.
    report::useComponentConnection([] { return callerContext().adocon; });
    auto engine = CreateObject(report::kReportEngineProgId);
    std::vector<Variant> logon = {Variant(settingOr("ReportDriver", "pdsodbc.dll")),
                                  Variant(settingOr("ReportServer", "grnsmlvri5")),
                                  Variant(settingOr("ReportDatabase", "adminv2")),
                                  Variant(settingOr("ReportUser", "admin")),
                                  Variant(componentSetting("ReportPassword"))};
    engine->invoke(report::dispid::LogOnServer, InvokeKind::Method, logon);
    return engine;
}

}  // namespace siq::printing
