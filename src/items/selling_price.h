#pragma once
// The selling-price fetch of item entry, shared by the screen and the block price.
#include <optional>
#include <string>

#include "items/price_rules.h"

namespace siq::items {

// "spSellingPriceFetch company, shop, customer, item, packing, cash flag, currency" for the
// editor's customer; a cash document (bank/cash list visible) asks the cash price in the
// bank/cash account's currency, any other the credit price in the customer's currency.
std::string sellingPriceCall(long itemId, long packingTypeId);
// The answer row of that call; none when the packing has no price.
std::optional<SellingPrice> fetchSellingPrice(long itemId, long packingTypeId);

// The path of ShopSetting.txt in the application folder.
std::string shopSettingsPath();
// A ShopSetting.txt switch read as a number (upper-cased, trimmed, leading number).
double settingSwitch(const char* key);

}  // namespace siq::items
