// The page header of the text bill: company, shop, document and customer.
#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "printing/bill_lines.h"
#include "printing/bill_settings.h"
#include "printing/bill_state.h"
#include "printing/text_bill.h"

namespace siq::printing {

namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Counts the header's lines and refuses one more once totalheadcount is reached.
class HeaderLines {
  public:
    explicit HeaderLines(double limit) : limit_(limit) {}
    bool put(std::string_view text) {
        if (full()) return false;
        printLine(text);
        ++count_;
        return true;
    }
    bool blanks(long n) {
        for (long i = 0; i < n; ++i)
            if (!put("")) return false;
        return true;
    }
    bool full() const { return limit_ > 0 && count_ == limit_; }
    int count() const { return count_; }

  private:
    double limit_;
    int count_ = 0;
};

std::string field(ado::Recordset& rs, const char* name) {
    return rs.Fields(name).Value().toString();
}

void printHeader(int32_t documentId, HeaderLines& out) {
    const long M = wholeSetting("headerleftmargin");
    const long afterHeader = wholeSetting("linesafterheader");
    const long afterAddress = wholeSetting("linesafteraddress");
    const double limit = numericSetting("totalheadcount");
    const long skipFirst = static_cast<long>(wholeNumber(rawSetting("linetoskipfirst")));
    const long companyName = static_cast<long>(wholeNumber(rawSetting("PrintCompanyName")));
    const long printAdd[3] = {wholeSetting("printadd1"), wholeSetting("printadd2"),
                              wholeSetting("printadd3")};
    out = HeaderLines(limit);

    const std::string shopId = ado::sqlNumber(callerContext().intShopID);
    auto doc = callerConnection().Execute(
        "select a.ihinvoiceno,a.ihinvoicedate,a.ihinvoiceamount,a.ihcancelledremarks,"
        "a.ihreferenceno,b.customername,b.Address1, b.Address2, b.Address3, c.CityName, "
        "d.CountryName from  losSIQuotationHeader a, acustomermaster b, acity c, acountrymaster d "
        " where a.ihcustomerid = b.customerid and b.cityid = c.cityid and  b.countryid = "
        "d.countryid and a.ihInvoiceId=" +
        ado::sqlNumber(documentId) + " and a.ihShopId=" + shopId);
    auto shop = callerConnection().Execute(
        "select shopname, address, CityName, CountryName, telephoneno, faxno from aShops s, "
        "acountrymaster co, acity  ci where s.countryid = co.countryid and  ci.cityid = s.cityid "
        "and s.ShopId=" +
        shopId);
    if (shop->Eof()) return;

    const long W = billState().widths.W;
    const std::string margin = Blanks(M);
    if (!out.blanks(skipFirst)) return;
    if (companyName == 1) {
        auto company = newCommonDb();
        if (!out.put("\x0e\x0f" + margin +
                     company.returnFieldFrom("acompanymaster", "name").toString()))
            return;
        for (int k = 1; k <= 3; ++k) {
            if (printAdd[k - 1] != 1) continue;
            const std::string name = "Address" + std::to_string(k);
            if (!out.put(margin + company.returnFieldFrom("acompanymaster", name).toString()))
                return;
        }
    }
    if (!out.put(margin + field(*shop, "shopname"))) return;
    if (out.full()) return;
    const std::string invoiceNo = field(*doc, "ihinvoiceno");
    const std::string address = replaceAll(field(*shop, "address"), "\r\n", " ");
    if (!out.put(spreadLine(
            W, margin + address,
            "Invoice No: " + Blanks(15 - static_cast<long>(textLength(invoiceNo))) + invoiceNo)))
        return;
    if (!out.blanks(afterAddress)) return;
    if (out.full()) return;
    const std::string date = shortDateText(doc->Fields("ihinvoicedate").Value().toDate());
    if (!out.put(spreadLine(
            W, margin + "Tel:" + field(*shop, "telephoneno") + "  Fax: " + field(*shop, "faxno"),
            "Date      : " + Blanks(15 - static_cast<long>(date.size())) + date)))
        return;
    if (out.full()) return;
    const std::string reference = field(*doc, "ihreferenceno");
    if (!out.put(spreadLine(
            W, "",
            "Ref No    : " + Blanks(15 - static_cast<long>(textLength(reference))) + reference)))
        return;
    if (!out.put("")) return;
    if (out.full()) return;
    if (!out.put("To: " + field(*doc, "customername"))) return;
    if (out.full()) return;
    if (!out.put("    " + replaceAll(field(*doc, "ihcancelledremarks"), "\r\n", "\r\n    ")))
        return;
    if (!out.put(Blanks(W - 16) + "Special Invoice")) return;
    if (afterHeader == 1)
        while (out.count() < limit)
            if (!out.put("")) return;
}

}  // namespace

int HeaderPrint(int32_t documentId) {
    HeaderLines lines(0);
    try {
        printHeader(documentId, lines);
    } catch (const std::exception& e) {
        logException("frmINV", "HeaderPrint ", e);
    }
    billState().H = lines.count();
    return lines.count();
}

}  // namespace siq::printing
