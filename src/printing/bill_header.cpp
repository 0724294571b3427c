// The page header of the text bill: company, shop, document and customer.
#include <optional>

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

// One document's and one shop's rows for the page header. documentId and shopId tell headerRows
// whether a kept copy still fits, and company holds the company master values, each read on first
// use.
struct HeaderRows {
    int32_t documentId = 0;
    int64_t shopId = 0;
    std::shared_ptr<ado::Recordset> doc, shop;
    std::optional<std::string> company[4];  // name, Address1..3
};

namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains from, as "\r\n"
    // to "\r\n    " below, is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Counts the header's lines and refuses one more once totalheadcount is reached.
class HeaderLines {
  public:
    explicit HeaderLines(double limit) : limit_(limit) {}
    // Gives false once full, so the caller stops printing the header there.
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
    // A limit of 0 or less never fills, so the header then has no line cap.
    bool full() const { return limit_ > 0 && count_ == limit_; }
    int count() const { return count_; }

  private:
    double limit_;
    int count_ = 0;
};

std::string field(ado::Recordset& rs, const char* name) {
    return rs.Fields(name).Value().toString();
}

std::shared_ptr<ado::Recordset> readRows(const std::string& sql) {
    callerConnection();  // raises when there is none
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(sql, callerContext().adocon, ado::adOpenStatic);
    return rs;
}

// Read again for a header printed outside a print, or for another document or shop.
std::shared_ptr<HeaderRows> headerRows(int32_t documentId) {
    BillState& s = billState();
    const int64_t shopId = callerContext().intShopID;
    // The kept rows serve only a print in progress, and only for the same document and shop.
    // Otherwise both statements run again, and the new rows are kept only during a print.
    if (s.inPrint && s.headerRows && s.headerRows->documentId == documentId &&
        s.headerRows->shopId == shopId)
        return s.headerRows;
    auto rows = std::make_shared<HeaderRows>();
    rows->documentId = documentId;
    rows->shopId = shopId;
    const std::string shop = ado::sqlNumber(shopId);
    rows->doc = readRows(
        "select a.ihinvoiceno,a.ihinvoicedate,a.ihinvoiceamount,a.ihcancelledremarks,"
        "a.ihreferenceno,b.customername,b.Address1, b.Address2, b.Address3, c.CityName, "
        "d.CountryName from  losSIQuotationHeader a, acustomermaster b, acity c, acountrymaster d "
        " where a.ihcustomerid = b.customerid and b.cityid = c.cityid and  b.countryid = "
        "d.countryid and a.ihInvoiceId=" +
        ado::sqlNumber(documentId) + " and a.ihShopId=" + shop);
    rows->shop = readRows(
        "select shopname, address, CityName, CountryName, telephoneno, faxno from aShops s, "
        "acountrymaster co, acity  ci where s.countryid = co.countryid and  ci.cityid = s.cityid "
        "and s.ShopId=" +
        shop);
    if (s.inPrint) s.headerRows = rows;
    return rows;
}

// The company's name (0) or an address line (1-3); a failed read is tried again next page.
std::string companyField(HeaderRows& rows, int k) {
    std::optional<std::string>& kept = rows.company[k];
    if (!kept)
        kept =
            newCommonDb()
                .returnFieldFrom("acompanymaster", k == 0 ? "name" : "Address" + std::to_string(k))
                .toString();
    return *kept;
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
    // Starts the count afresh under totalheadcount. A setting that raises before this line leaves
    // HeaderPrint's empty counter, which has no limit.
    out = HeaderLines(limit);

    const std::shared_ptr<HeaderRows> kept = headerRows(documentId);
    HeaderRows& rows = *kept;
    ado::Recordset& doc = *rows.doc;
    ado::Recordset& shop = *rows.shop;
    // Without the shop's row no header line is printed and the count stays 0.
    if (shop.Eof()) return;

    const long W = billState().widths.W;
    const std::string margin = Blanks(M);
    // Each put or blanks that is refused at the limit ends the header. The lines printed before it
    // stay printed and counted.
    if (!out.blanks(skipFirst)) return;
    if (companyName == 1) {
        // The company name goes out after the two control bytes for the printer. Each address line
        // prints only when its printadd setting is 1.
        if (!out.put("\x0e\x0f" + margin + companyField(rows, 0))) return;
        for (int k = 1; k <= 3; ++k) {
            if (printAdd[k - 1] != 1) continue;
            if (!out.put(margin + companyField(rows, k))) return;
        }
    }
    if (!out.put(margin + field(shop, "shopname"))) return;
    if (out.full()) return;
    const std::string invoiceNo = field(doc, "ihinvoiceno");
    const std::string address = replaceAll(field(shop, "address"), "\r\n", " ");
    // The invoice number is right-aligned in 15 characters after its label, so "12345" gets 10
    // blanks. spreadLine then ends the pair at column W.
    if (!out.put(spreadLine(
            W, margin + address,
            "Invoice No: " + Blanks(15 - static_cast<long>(textLength(invoiceNo))) + invoiceNo)))
        return;
    if (!out.blanks(afterAddress)) return;
    if (out.full()) return;
    const std::string date = shortDateText(doc.Fields("ihinvoicedate").Value().toDate());
    if (!out.put(spreadLine(
            W, margin + "Tel:" + field(shop, "telephoneno") + "  Fax: " + field(shop, "faxno"),
            "Date      : " + Blanks(15 - static_cast<long>(date.size())) + date)))
        return;
    if (out.full()) return;
    const std::string reference = field(doc, "ihreferenceno");
    if (!out.put(spreadLine(
            W, "",
            "Ref No    : " + Blanks(15 - static_cast<long>(textLength(reference))) + reference)))
        return;
    if (!out.put("")) return;
    if (out.full()) return;
    if (!out.put("To: " + field(doc, "customername"))) return;
    if (out.full()) return;
    // Line breaks inside the remarks keep the following lines indented by four blanks, under the
    // customer name.
    if (!out.put("    " + replaceAll(field(doc, "ihcancelledremarks"), "\r\n", "\r\n    "))) return;
    // "Special Invoice" is 15 characters, so W - 16 blanks end it at column W - 1.
    if (!out.put(Blanks(W - 16) + "Special Invoice")) return;
    // With linesafterheader 1, blank lines fill the header up to totalheadcount, so the detail
    // lines start at the same row on every page. A limit of 0 adds none.
    if (afterHeader == 1)
        while (out.count() < limit)
            if (!out.put("")) return;
}

}  // namespace

int HeaderPrint(int32_t documentId) {
    // A limit of 0 never fills. printHeader replaces this counter once the settings are read.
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
