/*
 * Chooses the quotation report file from the two GST flags. It then previews one document with
 * four positional parameters: title, shop, document id and the printing user's name.
 */
#include "register/register_print.h"

#include <vector>

#include "common/caller_context.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/app_folder.h"

namespace siq::reg {

std::string registerReportPath(bool enableGst, bool activateGst) {
    // The tax layout needs both flags set; either one off gives the plain quotation.
    return appFolder() + (enableGst && activateGst ? "/reports/rptsplinvoiceQuotationWithTax.rpt"
                                                   : "/reports/rptsplinvoiceQuotation.rpt");
}

ReportSession printRegisterDocument(std::string_view documentIdText) {
    auto& ctx = callerContext();
    auto& reg = registerContext();
    ReportSession s =
        printing::openReport(registerReportPath(reg.blnEnableGST, reg.blnActivateGST));
    // The user name is looked up through a new common database object, with the user id quoted as
    // a number.
    const std::string userName =
        newCommonDb()
            .returnFieldFrom("loUsers where UserID= " + ado::sqlNumber(ctx.intUserID), "UserName")
            .toString();
    printing::setReportParameter(*s.parameters, Variant(1),
                                 Variant("Godown Despatch Invoice Quotation"));
    printing::setReportParameter(*s.parameters, Variant(2), Variant(ctx.intShopID));
    // The id text goes through val, so the report receives a number, not text.
    printing::setReportParameter(*s.parameters, Variant(3), Variant(val(documentIdText)));
    printing::setReportParameter(*s.parameters, Variant(4), Variant(userName));
    printing::showPreview(s, "Godown Despatch Invoice Invoice Quotation");
    return s;
}

}  // namespace siq::reg
