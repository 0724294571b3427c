/*
 * Drives a Special Invoice preview through the report engine. fnGetReportPath picks the report
 * file from PosReportToBePrinted, asking the user when the setting is "A". previewSpecialInvoice
 * opens that file, fills four parameters and shows the preview. printSpecialInvoice runs the two
 * in order and turns their exceptions into log entries, returning the engine objects in a
 * ReportSession.
 */
#include "printing/report_session.h"

#include <vector>

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/lookups.h"
#include "platform/automation/app_folder.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/ui_host.h"
#include "platform/report/report_engine.h"
#include "printing/bill_settings.h"
#include "printing/report_logon.h"

namespace siq::printing {

namespace {

constexpr int kMaximizedWindowStyle = 0x01CF0000;
constexpr int kWindowSwitches[] = {8, 7, 14, 12};

// Lets callers pass a braced argument list, or none.
Variant invoke(Dispatch& object, int id, InvokeKind kind, std::vector<Variant> args = {}) {
    return object.invoke(id, kind, args);
}

// Two engine calls per parameter: Item fetches the field object by name, then SetCurrentValue
// stores the value on it.
void setParameter(Dispatch& parameters, const char* name, Variant value) {
    auto field =
        invoke(parameters, report::dispid::Item, InvokeKind::Method, {Variant(name)}).toObject();
    invoke(*field, report::dispid::SetCurrentValue, InvokeKind::Method, {std::move(value)});
}

}  // namespace

std::string fnGetReportPath() {
    const std::string choice = rawSetting("PosReportToBePrinted");
    const std::string withDiscount = appFolder() + "/reports/rptSpecialInvReturn.rpt";
    const std::string withoutDiscount = appFolder() + "/reports/rptSpecialInvReturnwoutdisc.rpt";
    if (choice == "D") return withDiscount;
    if (choice == "N") return withoutDiscount;
    if (choice == "A") {
        const int answer =
            forms::msgBox("Do you want to print discount seperately?",
                          forms::vbYesNoCancel + forms::vbQuestion, callerContext().MsgboxTitle);
        if (answer == forms::vbYes) return withDiscount;
        if (answer == forms::vbNo) return withoutDiscount;
        // Any answer other than Yes or No throws the cancel error, which printSpecialInvoice
        // recognises by its description text.
        throw AutomationError(kUserCancelledPrinting, kProjectSource, kUserCancelledPrintingText);
    }
    return "";
}

ReportSession previewSpecialInvoice(const std::string& reportPath, const Variant& documentIdValue) {
    // Each object is stored in s as soon as it exists, and each step needs the one before it:
    // engine, then report, then the report's window options and parameter collection.
    ReportSession s;
    s.application = openReportEngine();
    s.report = invoke(*s.application, report::dispid::OpenReport, InvokeKind::Method,
                      {Variant(reportPath)})
                   .toObject();
    s.options =
        invoke(*s.report, report::dispid::PrintWindowOptions, InvokeKind::PropertyGet).toObject();
    s.parameters =
        invoke(*s.report, report::dispid::ParameterFields, InvokeKind::PropertyGet).toObject();
    const auto& ctx = callerContext();
    setParameter(*s.parameters, "strReportname", Variant("Special Invoice "));
    setParameter(*s.parameters, "strUserName", Variant(fnGetUserName(ctx.intUserID)));
    setParameter(*s.parameters, "intshopid", Variant(static_cast<long>(ctx.intShopID)));
    setParameter(*s.parameters, "intinvoiceid", documentIdValue);
    // Every id in kWindowSwitches is put to true on the window options before the preview opens.
    for (int id : kWindowSwitches) invoke(*s.options, id, InvokeKind::PropertyPut, {Variant(true)});
    invoke(*s.report, report::dispid::Preview, InvokeKind::Method,
           {Variant("Special Invoice"), Variant(0), Variant(0), Variant(0), Variant(0),
            Variant(kMaximizedWindowStyle)});
    return s;
}

ReportSession printSpecialInvoice(const char* formName, const Variant& documentIdValue) {
    try {
        const std::string path = fnGetReportPath();
        return previewSpecialInvoice(path, documentIdValue);
    } catch (const AutomationError& e) {
        // A Cancel is matched by its description, not its number, and returns an empty session
        // without logging.
        if (e.description() == kUserCancelledPrintingText) return {};
        int32_t number = e.number();
        LogError(formName, callerContext().intUserID, "WindowsPrint", number, e.source(),
                 e.description(), "");
    } catch (const std::exception& e) {
        // Exceptions that are not automation errors carry no number, so they are logged as 51 with
        // the project source and the exception text.
        int32_t number = 51;
        LogError(formName, callerContext().intUserID, "WindowsPrint", number, kProjectSource,
                 e.what(), "");
    }
    // Both logged paths fall through to here, so the caller receives an empty session.
    return {};
}

}  // namespace siq::printing
