/*
 * Works out the block price for the item screen's line from the shop's settings, the customer's
 * shop discount and the packing's selling price.
 */
#include "items/block_price.h"

#include "common/lookups.h"
#include "common/number_reader.h"
#include "editor/line_entry_host.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"
#include "items/selling_price.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace siq::items {

using namespace detail;

double fnGetBlockPrice(frmPopupItem& item) {
    auto& ed = theEditor();
    double customerPrice = 0;
    // customerPrice stays 0 unless the shop allows block prices. When it does, customerPrice is
    // the actual rate less the customer's discount; that discount is 0 when no customer is chosen
    // or no row exists. For example, a rate of 200 with a 5 percent discount gives 200 × 0.95 =
    // 190.
    if (numberOf(firstFieldOf("select allowblockprice from ashops where shopid=" + shopId())) !=
        0) {
        double discount = 0;
        const int64_t customer = ed.customerId();
        if (ed.customerChosen()) {
            auto rs = callerConnection().Execute(
                "select isnull(custdiscperc,0) from Ashopcustomerdetails where "
                " CustomerID = " +
                number(customer) + " And shopid = " + shopId());
            if (!rs->Eof()) discount = numberOf((*rs)[0]);
        }
        customerPrice = val(item.txtActualRate.Text()) * (1 - discount / 100);
    }
    const auto price = fetchSellingPrice(item.ItemId(), item.cboPack.selectedData());
    return blockPrice(customerPrice, tierPrice(val(item.txtPQty.Text()), price));
}

}  // namespace siq::items
