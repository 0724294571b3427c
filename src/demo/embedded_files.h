#pragma once
// The files of db/ as built into the program.
#include <string_view>

namespace siq::demo {

std::string_view schemaSql();         // db/schema.sql
std::string_view demoSql();           // db/demo.sql
std::string_view demoShopSettings();  // db/ShopSetting.txt
std::string_view demoConf();          // db/siq.conf
std::string_view demoDataSources();   // db/datasources.conf

// db/reports/*.rpt
std::string_view reportQuotation();
std::string_view reportQuotationWithTax();
std::string_view reportSpecialInvoice();
std::string_view reportSpecialInvoiceWithoutDiscount();

}  // namespace siq::demo
