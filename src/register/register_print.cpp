#include "register/register_print.h"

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

ReportSession printRegisterDocument(std::string_view documentIdText) {
    auto& ctx = callerContext();
    auto& reg = registerContext();
    ReportSession s;
    s.application = CreateObject(report::kReportEngineProgId);
    invoke(*s.application, report::dispid::LogOnServer, InvokeKind::Method,
           {Variant("pdsodbc.dll"), Variant(componentSetting("ReportServer")),
            Variant(componentSetting("ReportDatabase")), Variant(componentSetting("ReportUser")),
            Variant(componentSetting("ReportPassword"))});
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
