#include "printing/report_logon.h"

#include <string>
#include <vector>

#include "platform/automation/app_folder.h"
#include "platform/report/report_engine.h"

namespace siq::printing {

namespace {

std::string settingOr(const char* key, const char* fallback) {
    std::string value = componentSetting(key);
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

std::shared_ptr<Dispatch> openReportEngine() {
    report::registerReportEngine();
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
