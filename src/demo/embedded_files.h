#pragma once
// The files of db/ as built into the program.
#include <string_view>

namespace siq::demo {

std::string_view schemaSql();         // db/schema.sql
std::string_view demoSql();           // db/demo.sql
std::string_view demoShopSettings();  // db/ShopSetting.txt

}  // namespace siq::demo
