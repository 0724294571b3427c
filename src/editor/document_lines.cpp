#include "editor/document_lines.h"

#include <vector>

#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "common/rows/charge_line.h"
#include "platform/ado/recordset.h"
#include "platform/forms/list_view.h"

namespace siq::editor {

namespace {

std::string text(const Variant& v) {
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

double number(const Variant& v) {
    return v.isNull() || v.isEmpty() ? 0.0 : val(v.toString());
}

std::string idText(const Variant& v) {
    return numberToText(number(v));
}

}  // namespace

void addStoredItemLine(suite::CommonDb& db, forms::ListView& lvwBillItems, ado::Recordset& row,
                       PackingTexts texts) {
    const int64_t itemId = static_cast<int64_t>(number(row["iditemid"]));
    const std::string item = std::to_string(itemId);
    const bool codes = texts == PackingTexts::Codes;
    const double packQty = number(row["idpquantity"]);
    const double amount = number(row["idunitprice"]);
    const double taxAmount = number(row["idItemTaxAmount"]);
    const bool returned = number(row["idratetype"]) == 1;

    forms::ListItem& added = lvwBillItems.ListItems.Add(-1, "", "");
    added.setKey(item + "_" + std::to_string(added.Index()));
    BillLine line(added);
    line.setLineNumber(added.Index());
    const std::string itemCode = text(db.returnFieldFrom("aItem", "itemcode", " itemid=" + item));
    // Column 1 as the entry screens leave it: the item code typed on item entry, a single
    // blank on a returned line.
    line.setCode(returned ? " " : itemCode);
    line.setDescription(text(db.returnFieldFrom(codes ? "aitem" : "vwItemDescription",
                                                codes ? "itemdescription" : "itemDescription",
                                                (codes ? "ItemId=" : "itemID=") + item)));
    line.setPackingName(
        text(db.returnFieldFrom("apackingtype", codes ? "packingtypecode" : "packingtypename",
                                "packingtypeID=" + idText(row["idpackingtypeid"]))));
    line.setUnitName(text(db.returnFieldFrom("aunit", codes ? "unitcode" : "unitname",
                                             "unitID=" + idText(row["idpunitid"]))));
    line.setPackingQty(packQty);
    line.setBaseUnitName(text(db.returnFieldFrom("aunit,aitem", codes ? "unitcode" : "unitname",
                                                 "itemid=" + item + " and unitID=aitem.unitsid")));
    // A returned line keeps its quantity in reqqty (its idquantity names the invoice): read
    // back what its writer stored from this column.
    line.setQuantity(number(row[returned ? "reqqty" : "idquantity"]));
    line.setRate(packQty != 0 ? amount / packQty : 0);
    if (returned)
        line.setReturnedAmount(amount);
    else
        line.setAmount(amount);
    line.setItemId(itemId);
    line.setPackingTypeId(static_cast<int64_t>(number(row["idpackingtypeid"])));
    line.setUnitId(static_cast<int64_t>(number(row["idpunitid"])));
    line.setActualRate(number(row["idActualUnitPrice"]));
    line.setReturned(returned);
    line.setLoadedAmount(amount);
    line.setNote(text(row["iddescription"]));
    line.setGodownId(static_cast<int64_t>(number(row["idgodownid"])));
    // On a returned line the id of the invoice it returns: a re-save writes it back.
    line.setStoredIdQuantity(number(row["idquantity"]));
    line.setCostPrice(number(row["idcostprice"]));
    line.setBlockPrice(row["idblockprice"]);
    line.setGuarantee(text(row["idguarantee"]));
    line.setItemCode(itemCode);
    line.setFreeQty(number(row["idFreeQuantity"]));
    line.setTaxPercent(number(row["idItemTaxPercentage"]));
    line.setTaxPerUnit(packQty != 0 ? taxAmount / packQty : 0);
    line.setTaxAmount(taxAmount);
    line.setTaxCategory(static_cast<int64_t>(number(row["idItemTaxCategory"])));
    line.setRateWithoutTax(packQty != 0 ? (amount - taxAmount) / packQty : 0);
    line.setAmountWithoutTax(amount - taxAmount);
}

void addStoredChargeLine(suite::CommonDb& db, forms::ListView& lvwOthers, ado::Recordset& row) {
    const int64_t account = static_cast<int64_t>(number(row["ioAccID"]));
    forms::ListItem& added = lvwOthers.ListItems.Add(-1, "", "");
    ChargeLine line(added);
    line.setLineNumber(added.Index());
    line.setAccountName(text(db.returnFieldFrom("aaccountmaster", "Accountcode",
                                                "accountID=" + std::to_string(account))));
    line.setDescription(text(row["iodescription"]));
    line.setAmount(number(row["ioamount"]));
    line.setAccountId(account);
}

}  // namespace siq::editor
