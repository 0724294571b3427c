#include "editor/document_lines.h"

#include <charconv>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "common/rows/charge_line.h"
#include "editor/loaded_version.h"
#include "editor/stored_cells.h"
#include "platform/ado/connection.h"
#include "platform/ado/field.h"
#include "platform/ado/recordset.h"
#include "platform/forms/list_view.h"

namespace siq::editor {

namespace {

std::string text(const Variant& v) {
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

std::string idText(const Variant& v) {
    return numberToText(storedNumber(v));
}

// The texts a line shows besides its stored numbers, read after all lines are in.
struct PendingTexts {
    int index;
    std::string item;
    std::string packing;
    std::string unit;
    bool returned;
};

// The detail row's columns, found by name once per recordset rather than once per row.
struct DetailColumns {
    explicit DetailColumns(ado::Recordset& rows)
        : itemId(at(rows, "iditemid")),
          packQty(at(rows, "idpquantity")),
          quantity(at(rows, "idquantity")),
          requested(at(rows, "reqqty")),
          unitPrice(at(rows, "idunitprice")),
          taxAmount(at(rows, "idItemTaxAmount")),
          rateType(at(rows, "idratetype")),
          packingTypeId(at(rows, "idpackingtypeid")),
          unitId(at(rows, "idpunitid")),
          actualRate(at(rows, "idActualUnitPrice")),
          description(at(rows, "iddescription")),
          godownId(at(rows, "idgodownid")),
          costPrice(at(rows, "idcostprice")),
          blockPrice(at(rows, "idblockprice")),
          guarantee(at(rows, "idguarantee")),
          freeQty(at(rows, "idFreeQuantity")),
          taxPercent(at(rows, "idItemTaxPercentage")),
          taxCategory(at(rows, "idItemTaxCategory")) {}
    static size_t at(ado::Recordset& rows, const char* name) {
        return static_cast<size_t>(rows.Fields(name).index());
    }
    size_t itemId, packQty, quantity, requested, unitPrice, taxAmount, rateType, packingTypeId,
        unitId, actualRate, description, godownId, costPrice, blockPrice, guarantee, freeQty,
        taxPercent, taxCategory;
};

// Appends the stored numbers of the detail row at the recordset's position; its texts come
// later from lookUpTexts.
PendingTexts addNumbers(forms::ListView& lvwBillItems, const DetailColumns& c,
                        const std::vector<StoredCell>& row) {
    auto number = [&](size_t column) { return storedNumber(row[column]); };
    const int64_t itemId = static_cast<int64_t>(number(c.itemId));
    std::string item = std::to_string(itemId);
    const double packQty = number(c.packQty);
    const double amount = number(c.unitPrice);
    const double taxAmount = number(c.taxAmount);
    const bool returned = number(c.rateType) == 1;
    const double packingTypeId = number(c.packingTypeId);
    const double unitId = number(c.unitId);
    const double storedIdQuantity = number(c.quantity);

    const int index = lvwBillItems.ListItems.Count() + 1;
    std::string key;
    key.reserve(item.size() + 12);
    key.append(item).push_back('_');
    char digits[12];
    key.append(digits, std::to_chars(digits, digits + sizeof digits, index).ptr);
    forms::ListItem& added = lvwBillItems.ListItems.Add(-1, std::move(key), "");
    added.reserveSubItems(BillLine::kColumns);
    BillLine line(added);
    line.setLineNumber(index);
    line.setPackingQty(packQty);
    // A returned line keeps its quantity in reqqty (its idquantity names the invoice): read
    // back what its writer stored from this column.
    line.setQuantity(returned ? number(c.requested) : storedIdQuantity);
    line.setRate(packQty != 0 ? amount / packQty : 0);
    if (returned)
        line.setReturnedAmount(amount);
    else
        line.setAmount(amount);
    line.setItemId(itemId);
    line.setPackingTypeId(static_cast<int64_t>(packingTypeId));
    line.setUnitId(static_cast<int64_t>(unitId));
    line.setActualRate(number(c.actualRate));
    line.setReturned(returned);
    line.setLoadedAmount(amount);
    line.setNote(storedText(row[c.description]));
    line.setGodownId(static_cast<int64_t>(number(c.godownId)));
    // On a returned line the id of the invoice it returns: a re-save writes it back.
    line.setStoredIdQuantity(storedIdQuantity);
    line.setCostPrice(number(c.costPrice));
    line.setBlockPrice(storedValue(row[c.blockPrice]));
    line.setGuarantee(storedText(row[c.guarantee]));
    line.setFreeQty(number(c.freeQty));
    line.setTaxPercent(number(c.taxPercent));
    line.setTaxPerUnit(packQty != 0 ? taxAmount / packQty : 0);
    line.setTaxAmount(taxAmount);
    line.setTaxCategory(static_cast<int64_t>(number(c.taxCategory)));
    line.setRateWithoutTax(packQty != 0 ? (amount - taxAmount) / packQty : 0);
    line.setAmountWithoutTax(amount - taxAmount);
    return {index, std::move(item), numberToText(packingTypeId), numberToText(unitId), returned};
}

using TextById = std::unordered_map<std::string, std::string>;

// Runs `selectKeyAndText` (a select of an id and a text, ending with the id column) for the
// given ids; the first row of an id wins, as a single lookup's would. The ids are our own
// number texts, never typed input.
TextById lookUp(ado::Connection& conn, const std::string& selectKeyAndText,
                const std::set<std::string>& ids) {
    constexpr std::size_t kIdsPerStatement = 500;
    TextById found;
    auto next = ids.begin();
    while (next != ids.end()) {
        std::string list;
        for (std::size_t n = 0; n < kIdsPerStatement && next != ids.end(); ++n, ++next)
            list += (list.empty() ? "" : ",") + *next;
        auto rs = conn.Execute(selectKeyAndText + " in (" + list + ")");
        for (; !rs->Eof(); rs->MoveNext()) found.emplace(idText((*rs)[0]), text((*rs)[1]));
        rs->Close();
    }
    return found;
}

std::string textOf(const TextById& texts, const std::string& id) {
    auto found = texts.find(id);
    return found == texts.end() ? std::string() : found->second;
}

// What every line of one item shows of it.
struct ItemTexts {
    std::string code, description, baseUnit;
};

void lookUpTexts(ado::Connection& conn, forms::ListView& lvwBillItems,
                 const std::vector<PendingTexts>& lines, PackingTexts texts) {
    std::set<std::string> items, packings, units;
    for (const auto& l : lines) {
        items.insert(l.item);
        packings.insert(l.packing);
        units.insert(l.unit);
    }
    const bool codes = texts == PackingTexts::Codes;
    const TextById itemCodes =
        lookUp(conn, "select itemid, itemcode from aItem where itemid", items);
    const TextById descriptions =
        lookUp(conn,
               codes ? "select ItemId, itemdescription from aitem where ItemId"
                     : "select itemID, itemDescription from vwItemDescription where itemID",
               items);
    const TextById packingNames = lookUp(conn,
                                         std::string("select packingtypeID, ") +
                                             (codes ? "packingtypecode" : "packingtypename") +
                                             " from apackingtype where packingtypeID",
                                         packings);
    const std::string unitText = codes ? "unitcode" : "unitname";
    const TextById unitNames =
        lookUp(conn, "select unitID, " + unitText + " from aunit where unitID", units);
    const TextById baseUnitNames = lookUp(conn,
                                          "select aitem.itemid, aunit." + unitText +
                                              " from aunit, aitem where aunit.unitID = "
                                              "aitem.unitsid and aitem.itemid",
                                          items);
    // one look-up per line and kind of text
    std::unordered_map<std::string, ItemTexts> itemTexts;
    for (const auto& id : items)
        itemTexts.emplace(id, ItemTexts{textOf(itemCodes, id), textOf(descriptions, id),
                                        textOf(baseUnitNames, id)});
    for (const auto& l : lines) {
        BillLine line(lvwBillItems.ListItems.Item(l.index));
        const ItemTexts& item = itemTexts.find(l.item)->second;
        // Column 1 as the entry screens leave it: the item code typed on item entry, a single
        // blank on a returned line.
        line.setCode(l.returned ? " " : item.code);
        line.setDescription(item.description);
        line.setPackingName(textOf(packingNames, l.packing));
        line.setUnitName(textOf(unitNames, l.unit));
        line.setBaseUnitName(item.baseUnit);
        line.setItemCode(item.code);
    }
}

}  // namespace

void addStoredItemLines(ado::Connection& conn, forms::ListView& lvwBillItems, ado::Recordset& rows,
                        PackingTexts texts, LoadedVersion* version) {
    if (rows.Eof()) return;
    const forms::ListView::HeldNotices oneNotice(lvwBillItems);
    const DetailColumns columns(rows);
    // Each cell is read once, for both the line's cells and the document's version.
    std::vector<StoredCell> row;
    std::vector<PendingTexts> lines;
    for (; !rows.Eof(); rows.MoveNext()) {
        readStoredCells(rows, row);
        lines.push_back(addNumbers(lvwBillItems, columns, row));
        if (version) version->addLine(rows, row);
    }
    lookUpTexts(conn, lvwBillItems, lines, texts);
}

void addStoredChargeLine(suite::CommonDb& db, forms::ListView& lvwOthers, ado::Recordset& row) {
    const int64_t account = static_cast<int64_t>(storedNumber(row["ioAccID"]));
    forms::ListItem& added = lvwOthers.ListItems.Add(-1, "", "");
    ChargeLine line(added);
    line.setLineNumber(added.Index());
    line.setAccountName(text(db.returnFieldFrom("aaccountmaster", "Accountcode",
                                                "accountID=" + std::to_string(account))));
    line.setDescription(text(row["iodescription"]));
    line.setAmount(storedNumber(row["ioamount"]));
    line.setAccountId(account);
}

}  // namespace siq::editor
