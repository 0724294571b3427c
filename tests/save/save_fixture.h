#pragma once
// A new document filled on the editor as a person would leave it before OK: customer 1, cash,
// two item lines and one charge; and the checks that a stored document is whole.
#include <algorithm>
#include <cctype>
#include <string>

#include "common/rows/bill_line.h"
#include "common/rows/charge_line.h"
#include "editor/editor_fixture.h"

namespace siq::testing {

class SaveTest : public EditorTest {
  protected:
    // Fills the open editor; `reference` marks the document (ihReferenceNo).
    static void fillDocument(editor::frmINV& form, const std::string& reference) {
        form.cboCustomer.selectByItemData(1);
        form.chkCash.setValue(1);
        form.txtRefno.setText(reference);
        addLine(form, 6, 5, 2, 15.9);
        addLine(form, 9, 1, 24, 5.3);
        auto& added = form.lvwOthers.ListItems.Add(-1, "", "1");
        ChargeLine charge(added);
        charge.setAccountName("Delivery Charges");
        charge.setDescription("Delivery");
        charge.setAmount(12.5);
        charge.setAccountId(14);
        form.txtOtherTotal.setText("12.50");
        form.txtInvoiceAmount.setText("53.00");
    }

    static void addLine(editor::frmINV& form, int64_t item, int64_t packing, double packs,
                        double rate) {
        auto& added = form.lvwBillItems.ListItems.Add(-1, "", "");
        BillLine line(added);
        line.setLineNumber(added.Index());
        line.setDescription("item " + std::to_string(item));
        line.setPackingQty(packs);
        line.setQuantity(packs);
        line.setRate(rate);
        line.setAmount(rate * packs);
        line.setItemId(item);
        line.setPackingTypeId(packing);
        line.setUnitId(1);
        line.setActualRate(rate);
        line.setReturned(false);
        line.setNoGodown();
        line.setRateWithoutTax(rate);
    }

    // Documents of shop 1 whose lines or charges are not exactly two and one, plus lines and
    // charges without their header: 0 when every stored document is whole.
    int brokenDocuments() {
        return std::stoi(first(
                   "select count(*) from losSIQuotationHeader h where h.ihShopId=1 and "
                   "h.ihInvoiceId > 8 and ((select count(*) from losSIQuotationDetail d where "
                   "d.idShopId=1 and d.idInvoiceId=h.ihInvoiceId) <> 2 or (select count(*) from "
                   "losSpecialOC o where o.ioShopId=1 and o.ioInvoiceId=h.ihInvoiceId) <> 1)")) +
               std::stoi(first(
                   "select count(*) from losSIQuotationDetail d where not exists (select 1 from "
                   "losSIQuotationHeader h where h.ihShopId=d.idShopId and "
                   "h.ihInvoiceId=d.idInvoiceId)")) +
               std::stoi(
                   first("select count(*) from losSpecialOC o where not exists (select 1 from "
                         "losSIQuotationHeader h where h.ihShopId=o.ioShopId and "
                         "h.ihInvoiceId=o.ioInvoiceId)"));
    }

    static bool startsWithNoCase(const std::string& text, const std::string& prefix) {
        return text.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    }
};

}  // namespace siq::testing
