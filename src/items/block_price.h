#pragma once
// fnGetBlockPrice: the lowest rate the line on the item screen may carry. It reads the item
// screen and the editor, so it lives with item entry.
namespace siq::items {

class frmPopupItem;

// The customer's price (actual rate less the customer's shop discount, when the shop allows
// block prices) when it undercuts the tier price of the packing quantity, else the tier price.
double fnGetBlockPrice(frmPopupItem& item);

}  // namespace siq::items
