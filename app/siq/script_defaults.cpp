/*
 * Hands a component the demo shop's caller context through its named properties. It sets the open
 * connection by reference, the configured project key, today's date and the fixed ids. The
 * company's name from the database becomes the message box title, with a fallback title.
 */
#include "script_defaults.h"

#include "entry/project_key.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/dispatch.h"

namespace siq::script {

namespace {

std::string companyName(ado::Connection& connection) {
    // Any exception from the query, such as a missing table, is swallowed and gives
    // kFallbackTitle, as do no row and an empty name.
    try {
        auto rs = connection.Execute("select Name from aCompanyMaster where CompanyID = " +
                                     ado::sqlNumber(kDefaultCompany));
        if (rs && !rs->Eof()) {
            std::string name = rs->Fields(0).Value().toString();
            if (!name.empty()) return name;
        }
    } catch (const std::exception&) {
        // a database of another shape: the plain title
    }
    return kFallbackTitle;
}

}  // namespace

void applyWorkspaceDefaults(Dispatch& component,
                            const std::shared_ptr<ado::Connection>& connection) {
    // adocon is set with putRef, as an object reference, unlike the value properties below.
    component.putRef("adocon", Variant(connection));
    component.put("strProjectKey", Variant(entry::expectedProjectKey()));
    component.put("MsgboxTitle", Variant(companyName(*connection)));
    component.put("ProcessDate", Variant(today()));
    component.put("intUserID", Variant(kDefaultUser));
    component.put("intShopID", Variant(kDefaultShop));
    component.put("intFinancialID", Variant(kDefaultFinancialYear));
    // Always "Q" here; siq-gui overwrites strInvoiceType afterwards with the kind it was given or
    // the person chose.
    component.put("strInvoiceType", Variant("Q"));
    component.put("intinterfaceid", Variant(kDefaultInterface));
    component.put("intcompanyid", Variant(kDefaultCompany));
}

}  // namespace siq::script
