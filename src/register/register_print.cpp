#include "register/register_print.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "common/caller_context.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/app_folder.h"
#include "platform/report/report_engine.h"

namespace siq::reg {

namespace {

constexpr int kMaximizedWindowStyle = 0x01CF0000;
constexpr int kWindowSwitches[] = {8, 7, 14, 12};

std::string conf(std::string_view key) {
    std::ifstream file(appFolder() + "/siq.conf", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return confValue(text.str(), key);
}

Variant invoke(Dispatch& object, int id, InvokeKind kind, std::vector<Variant> args = {}) {
    return object.invoke(id, kind, args);
}

void setParameter(Dispatch& parameters, int number, Variant value) {
    auto field =
        invoke(parameters, report::dispid::Item, InvokeKind::Method, {Variant(number)}).toObject();
    invoke(*field, report::dispid::SetCurrentValue, InvokeKind::Method, {std::move(value)});
}

}  // namespace

std::string registerReportPath(bool enableGst, bool activateGst) {
    return appFolder() + (enableGst && activateGst ? "/reports/rptsplinvoiceQuotationWithTax.rpt"
                                                   : "/reports/rptsplinvoiceQuotation.rpt");
}

std::string confValue(std::string_view confText, std::string_view key) {
    std::string value;
    std::istringstream lines{std::string(confText)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view text = trimBlanks(line);
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        const size_t eq = text.find('=');
        if (eq == std::string_view::npos) continue;
        if (iequals(trimBlanks(text.substr(0, eq)), key)) value = trimBlanks(text.substr(eq + 1));
    }
    return value;
}

ReportSession printRegisterDocument(std::string_view documentIdText) {
    auto& ctx = callerContext();
    auto& reg = registerContext();
    ReportSession s;
    s.application = CreateObject(report::kReportEngineProgId);
    invoke(*s.application, report::dispid::LogOnServer, InvokeKind::Method,
           {Variant("pdsodbc.dll"), Variant(conf("ReportServer")), Variant(conf("ReportDatabase")),
            Variant(conf("ReportUser")), Variant(conf("ReportPassword"))});
    s.report = invoke(*s.application, report::dispid::OpenReport, InvokeKind::Method,
                      {Variant(registerReportPath(reg.blnEnableGST, reg.blnActivateGST))})
                   .toObject();
    s.options =
        invoke(*s.report, report::dispid::PrintWindowOptions, InvokeKind::PropertyGet).toObject();
    s.parameters =
        invoke(*s.report, report::dispid::ParameterFields, InvokeKind::PropertyGet).toObject();

    const std::string userName =
        newCommonDb()
            .returnFieldFrom("loUsers where UserID= " + ado::sqlNumber(ctx.intUserID), "UserName")
            .toString();
    setParameter(*s.parameters, 1, Variant("Godown Despatch Invoice Quotation"));
    setParameter(*s.parameters, 2, Variant(ctx.intShopID));
    setParameter(*s.parameters, 3, Variant(val(documentIdText)));
    setParameter(*s.parameters, 4, Variant(userName));
    for (int id : kWindowSwitches) invoke(*s.options, id, InvokeKind::PropertyPut, {Variant(true)});
    invoke(*s.report, report::dispid::Preview, InvokeKind::Method,
           {Variant("Godown Despatch Invoice Invoice Quotation"), Variant(0), Variant(0),
            Variant(0), Variant(0), Variant(kMaximizedWindowStyle)});
    return s;
}

}  // namespace siq::reg
