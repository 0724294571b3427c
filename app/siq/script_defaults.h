#pragma once
// What a host hands the component before a scenario's first line: the demo shop's context.
#include <memory>

namespace siq {
class Dispatch;
namespace ado {
class Connection;
}
}  // namespace siq

namespace siq::script {

// The demo world's defaults (db/demo.sql): company 1, shop 1, user 1, financial year 2,
// quotation interface 5010.
inline constexpr int kDefaultCompany = 1;
inline constexpr int kDefaultShop = 1;
inline constexpr int kDefaultUser = 1;
inline constexpr int kDefaultFinancialYear = 2;
inline constexpr int kDefaultInterface = 5010;
// The title when the database names no company.
inline constexpr const char* kFallbackTitle = "Special Invoice";

// Sets the configured project key, the defaults above, strInvoiceType "Q", today's date,
// the company's name as MsgboxTitle and the open connection, by name as a host would.
void applyWorkspaceDefaults(Dispatch& component,
                            const std::shared_ptr<ado::Connection>& connection);

}  // namespace siq::script
