#include "editor/document_lines.h"

#include <vector>

#include "common/bill_columns.h"
#include "common/format.h"
#include "common/number_reader.h"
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
    const std::string itemId = idText(row["iditemid"]);
    const std::string packingId = idText(row["idpackingtypeid"]);
    const bool codes = texts == PackingTexts::Codes;
    const double packQty = number(row["idpquantity"]);
    const double amount = number(row["idunitprice"]);
    const double taxAmount = number(row["idItemTaxAmount"]);
    const bool returned = number(row["idratetype"]) == 1;
    const double rate = packQty != 0 ? amount / packQty : 0;
    const double rateWithoutTax = packQty != 0 ? (amount - taxAmount) / packQty : 0;

    forms::ListItem& line =
        lvwBillItems.ListItems.Add(-1, "", std::to_string(lvwBillItems.ListItems.Count() + 1));
    line.setKey(itemId + "_" + std::to_string(line.Index()));
    line.setColumn(1, text(db.returnFieldFrom("aItem", "itemcode", " itemid=" + itemId)));
    line.setColumn(billcol::kDescription,
                   text(db.returnFieldFrom(codes ? "aitem" : "vwItemDescription",
                                           codes ? "itemdescription" : "itemDescription",
                                           (codes ? "ItemId=" : "itemID=") + itemId)));
    line.setColumn(
        3, text(db.returnFieldFrom("apackingtype", codes ? "packingtypecode" : "packingtypename",
                                   "packingtypeID=" + packingId)));
    line.setColumn(4, text(db.returnFieldFrom("aunit", codes ? "unitcode" : "unitname",
                                              "unitID=" + idText(row["idpunitid"]))));
    line.setColumn(billcol::kPackingQty, formatNumber(packQty, "#0.000"));
    line.setColumn(6, text(db.returnFieldFrom("aunit,aitem", codes ? "unitcode" : "unitname",
                                              "itemid=" + itemId + " and unitID=aitem.unitsid")));
    line.setColumn(billcol::kQuantity, formatNumber(number(row["idquantity"]), "#0.000"));
    const std::string rateText = formatNumber(rate, "#0.00##");
    line.setColumn(billcol::kRate, returned ? "(" + rateText + ")" : rateText);
    line.setColumn(billcol::kAmount, formatNumber(amount, "#0.00##"));
    line.setColumn(billcol::kItemId, itemId);
    line.setColumn(billcol::kPackingTypeId, packingId);
    line.setColumn(billcol::kUnitId, idText(row["idpunitid"]));
    line.setColumn(billcol::kActualRate, formatNumber(number(row["idActualUnitPrice"]), "#0.00##"));
    line.setColumn(billcol::kReturned, idText(row["idratetype"]));
    line.setColumn(billcol::kLoadedAmount, formatNumber(amount, "#0.00##"));
    line.setColumn(billcol::kNote, text(row["iddescription"]));
    line.setColumn(billcol::kGodownId, idText(row["idgodownid"]));
    line.setColumn(billcol::kReturnedInvoiceId, numberToText(number(row["idquantity"])));
    line.setColumn(billcol::kCostPrice, formatNumber(number(row["idcostprice"]), "#0.00##"));
    const Variant block = row["idblockprice"];
    line.setColumn(billcol::kBlockPrice,
                   block.isNull() ? std::string() : formatNumber(number(block), "0.00##"));
    line.setColumn(billcol::kGuarantee, text(row["idguarantee"]));
    line.setColumn(billcol::kItemCode,
                   text(db.returnFieldFrom("aItem", "itemcode", " itemid=" + itemId)));
    line.setColumn(billcol::kFreeQty, numberToText(number(row["idFreeQuantity"])));
    line.setColumn(billcol::kTaxPercent, formatNumber(number(row["idItemTaxPercentage"]), "0.00"));
    line.setColumn(billcol::kTaxPerUnit, numberToText(packQty != 0 ? taxAmount / packQty : 0));
    line.setColumn(billcol::kTaxAmount, formatNumber(taxAmount, "0.00"));
    line.setColumn(billcol::kTaxCategory, idText(row["idItemTaxCategory"]));
    line.setColumn(billcol::kRateWithoutTax, formatNumber(rateWithoutTax, "#0.00##"));
    line.setColumn(29, formatNumber(amount - taxAmount, "##0.00##"));
}

void addStoredChargeLine(suite::CommonDb& db, forms::ListView& lvwOthers, ado::Recordset& row) {
    const std::string account = idText(row["ioAccID"]);
    forms::ListItem& line =
        lvwOthers.ListItems.Add(-1, "", std::to_string(lvwOthers.ListItems.Count() + 1));
    line.setColumn(
        1, text(db.returnFieldFrom("aaccountmaster", "Accountcode", "accountID=" + account)));
    line.setColumn(2, text(row["iodescription"]));
    line.setColumn(3, formatNumber(number(row["ioamount"]), "#0.00##"));
    line.setColumn(4, account);
}

}  // namespace siq::editor
