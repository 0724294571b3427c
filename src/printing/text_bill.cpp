// The text bill: settings, the line query, paging and the totals.
#include "printing/text_bill.h"

#include "common/amount_in_words.h"
#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "printing/bill_archive.h"
#include "printing/bill_lines.h"
#include "printing/bill_query.h"
#include "printing/bill_settings.h"
#include "printing/direct_output.h"
#include "printing/frmPrint.h"

namespace siq::printing {

namespace {

// Raised when the line query returns no rows; the source and text are ADO's own.
constexpr int32_t kNoCurrentRecord = 3021;

// Page switches read once per print. Each is compared with 1, so any other value means off.
struct Switches {
    long headerTop = 0, headerBottom = 0, detailBottom = 0, spaces = 0, footerEachPage = 0;
};

// Fills the bill state's port and column widths and the caller's switches. D takes whatever
// pagewidth leaves after the other five columns: pagewidth 40 with SlNo 4, Qty 6, Unit 5, Rate 8
// and Amount 9 gives D 8.
void readStartSettings(BillState& s, Switches& sw) {
    s.port = portSetting("port");
    BillWidths& w = s.widths;
    w.W = wholeSetting("pagewidth");
    w.SlNo = wholeSetting("SlNo");
    w.Qty = wholeSetting("Qty");
    w.Unit = wholeSetting("Unit");
    w.Rate = wholeSetting("Rate");
    w.Amount = wholeSetting("Amount");
    for (const char* unused : {"ExtraLine", "EndPage", "Seperator"}) wholeSetting(unused);
    sw.headerTop = wholeSetting("printheadertopline");
    sw.headerBottom = wholeSetting("printheaderbottomline");
    sw.detailBottom = wholeSetting("printdetailbottomline");
    sw.spaces = wholeSetting("spaceinlinecode");
    sw.footerEachPage = wholeSetting("printfooterineachpage");
    w.D = w.W - w.SlNo - w.Qty - w.Unit - w.Rate - w.Amount;
    s.separator = separatorLine(w.W, sw.spaces);
    // A new code page is built on every print from printercodepage, empty when unset. printLine
    // converts each line through it.
    s.codePage = std::make_unique<device::CodePage>(optionalSetting("printercodepage", ""));
}

// Reads only the current row, so printBill calls it before moving past the first line. The
// customer's currency wins when ihcustomerid is non-zero, then the bank/cash account's; otherwise
// the symbol is blank.
std::string currencySymbol(ado::Recordset& rs) {
    const int64_t customer = rs["ihcustomerid"].toInt();
    const int64_t account = rs["IhBankcashAccID"].toInt();
    if (customer != 0)
        return firstFieldOf(
                   "Select symbol from acurrencymaster ac, acustomermaster am where "
                   " ac.currencyid = am.currencyid and am.customerid =" +
                   ado::sqlNumber(customer))
            .toString();
    if (account != 0)
        return firstFieldOf(
                   "Select symbol from acurrencymaster ac, aaccountmaster am where "
                   " ac.currencyid = am.currencyid and am.accountid =" +
                   ado::sqlNumber(account))
            .toString();
    return "";
}

// P: actual prices when the shop's miscsettings13 holds "S" and the gross at actual prices
// is not below the document amount. Without a shop row P stays as it was.
void readActualPriceSwitch(BillState& s, ado::Recordset& rs, int32_t documentId) {
    const auto shopId = ado::sqlNumber(callerContext().intShopID);
    auto shop =
        callerConnection().Execute("select miscsettings13 from aShops where  ShopId=" + shopId);
    if (shop->Eof()) return;
    // Any S anywhere in the trimmed, upper-cased value turns P on, so "s" or "XS" count too.
    s.P = upperAscii(trimBlanks(shop->Fields(0).Value().toString())).find('S') != std::string::npos;
    if (!s.P) return;
    const Variant gross = firstFieldOf(
        "Select sum(Idactualunitprice*idpquantity) from  losSIQuotationDetail where idInvoiceId=" +
        ado::sqlNumber(documentId) + " and idShopId=" + shopId);
    // Example: an actual-price gross of 105 against an invoice amount of 100 keeps P on; 95 turns
    // it off, so the bill uses the stored line amounts.
    if (gross.toDouble() < rs["ihInvoiceAmount"].toDouble()) s.P = false;
}

// A zero divisor raises an automation error, Overflow for 0/0 and Division by zero otherwise. A
// zero-quantity line therefore ends the print through PrintBill's trap.
double divide(double a, double b) {
    if (b == 0)
        throw AutomationError(a == 0 ? err::Overflow : err::DivisionByZero, "q7tx2045",
                              a == 0 ? "Overflow" : "Division by zero");
    return a / b;
}

// The line query's columns, found once per print rather than by name on every line.
struct LineColumns {
    // Holds references to the recordset's Field objects. The recordset must outlive this object,
    // and each Value() read reflects whatever row is current after MoveNext.
    explicit LineColumns(ado::Recordset& rs)
        : description(rs.Fields("iddescription")),
          itemDescription(rs.Fields("itemdescription")),
          quantity(rs.Fields("idpquantity")),
          unitCode(rs.Fields("unitcode")),
          actualPrice(rs.Fields("idActualUnitPrice")),
          unitPrice(rs.Fields("idUnitPrice")),
          requested(rs.Fields("reqqty")) {}
    ado::Field &description, &itemDescription, &quantity, &unitCode, &actualPrice, &unitPrice,
        &requested;
};

// Builds one detail line from the current row. The line's own description wins unless it is null
// or blank. With P, the rate is the actual unit price and the amount is rate times quantity (2.5 ×
// 4 = 10). Without P, idUnitPrice holds the line amount and the rate is amount over quantity (10 /
// 4 = 2.5). A negative requested quantity marks the line as returned.
DetailValues detailOf(const BillState& s, const LineColumns& line, long serial) {
    DetailValues v;
    v.serial = serial;
    const Variant own = line.description.Value();
    v.description = own.isNull() || trimBlanks(own.toString()).empty()
                        ? line.itemDescription.Value().toString()
                        : own.toString();
    v.quantity = line.quantity.Value().toDouble();
    v.unitCode = line.unitCode.Value().toString();
    if (s.P) {
        v.rate = line.actualPrice.Value().toDouble();
        v.amount = v.rate * v.quantity;
    } else {
        v.amount = line.unitPrice.Value().toDouble();
        v.rate = divide(v.amount, v.quantity);
    }
    v.returned = line.requested.Value().toDouble() < 0;
    return v;
}

// Runs one print: settings, the line query, paged detail lines, then a second pass over the same
// rows for the totals, and finally the footer, the single write and the archive. printLine only
// buffers; nothing reaches the device until writeBill.
void printBill(int32_t documentId) {
    BillState& s = billState();
    Switches sw;
    readStartSettings(s, sw);
    const BillWidths& w = s.widths;

    auto rs = std::make_shared<ado::Recordset>();
    // A keyset cursor makes RecordCount give the row total and lets MoveFirst rewind for the
    // totals pass.
    rs->Open(billLineQuery(documentId, callerContext().intShopID), callerContext().adocon,
             ado::adOpenKeyset, ado::adLockReadOnly);
    const LineColumns line(*rs);
    std::string symbol;
    // With no rows, neither the symbol nor P is read, and the error after the loop ends the print.
    if (!rs->Eof()) {
        symbol = currencySymbol(*rs);
        readActualPriceSwitch(s, *rs, documentId);
    }

    // The destination is the dialog's To Screen option at this moment.
    const bool toScreen = printToScreenChosen();
    s.output = device::openPort(toScreen ? directFilePath() : s.port);
    s.sent.clear();
    // F is the footer's line budget: its message count plus three.
    const long F = footerMessageCount() + 3;
    long R = rs->RecordCount();
    long serial = 1;
    long pageLine = 1;
    while (!rs->Eof()) {
        if (pageLine == 1) {
            s.H = HeaderPrint(documentId);
            // The comparisons subtract 1 for each separator switched on. Example: noofrecords 40
            // with all three on and H 6 gives A = 40 - 3 - 6 - 1 = 30.
            const long A = wholeSetting("noofrecords") - (sw.headerTop == 1) -
                           (sw.detailBottom == 1) - (sw.headerBottom == 1) - s.H - 1;
            const long X = s.P ? 2 : 0;
            // If all remaining rows R fit with room for the footer, the totals and X, C takes
            // exactly that room: A 30, F 5 and X 0 give C 22 for R 10. Otherwise the page is full,
            // less F when the footer repeats, and capped at R - 1 so at least one row moves to the
            // next page with the totals.
            if (A - F - X - 3 >= R) {
                s.C = A - F - X - 3;
            } else {
                s.C = sw.footerEachPage == 1 ? A - F : A;
                if (s.C >= R) s.C = R - 1;
            }
            if (sw.headerTop == 1) printLine(s.separator);
            printLine(headingLine(w));
            if (sw.headerBottom == 1) printLine(s.separator);
        }
        printLine(detailLine(w, detailOf(s, line, serial)));
        ++serial;
        --R;
        rs->MoveNext();
        // The page-end separator and the repeated footer print only when more rows follow; after
        // the last row the totals come straight on.
        if (!rs->Eof()) {
            if (pageLine == s.C) {
                if (sw.detailBottom == 1) printLine(s.separator);
                if (sw.footerEachPage == 1) FooterPrint();
            }
            ++pageLine;
        }
        // R >= 1 stops a form feed after the last row, so the totals stay on the page that holds
        // it.
        if (pageLine > s.C && R >= 1) {
            pageLine = 1;
            printLine("\x0c");
        }
    }

    if (rs->RecordCount() <= 0)
        throw AutomationError(kNoCurrentRecord, "ADODB.Recordset",
                              "Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.");
    // The totals pass reuses the same column references on the rewound rows.
    rs->MoveFirst();
    const double invoiceAmount = rs->Fields("ihInvoiceAmount").Value().toDouble();
    double S = 0, T = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Rows with a positive requested quantity add to S: actual price times quantity under P,
        // else the stored amount. Every other row, zero included, adds its stored amount to T.
        if (line.requested.Value().toDouble() > 0)
            S += s.P ? line.actualPrice.Value().toDouble() * line.quantity.Value().toDouble()
                     : line.unitPrice.Value().toDouble();
        else
            T += line.unitPrice.Value().toDouble();
    }
    // Cents that only exist as binary noise do not make a discount line.
    const double discount = roundTo((S - T) - invoiceAmount, 4, Rounding::HalfAwayFromZero);
    printLine("");
    // Example: S 120, T 10 and invoice 100 give a discount of 10, printed with a separator. A
    // result of 0 or less prints no discount line.
    if (discount > 0) {
        printLine(discountLine(w, discount));
        printLine(s.separator);
    }
    printLine(totalLine(w, symbol, fnAmountInWords(numberToText(invoiceAmount)), invoiceAmount));
    printLine(s.separator);
    FooterPrint();
    rs->Close();
    // writeBill sends the whole buffered bill in one write and keeps the bytes in sent. The output
    // is then closed and released before archiving.
    writeBill();
    s.output->close();
    s.output.reset();
    // Screen prints are not archived; a printer copy is stored with its port and the exact bytes
    // sent.
    if (!toScreen) archiveBill(documentId, s.port, s.sent, false);
}

}  // namespace

// thread_local gives each thread its own bill state, so prints on different threads share no
// buffers or settings.
BillState& billState() {
    thread_local BillState state;
    return state;
}

void printLine(std::string_view text) {
    BillState& s = billState();
    // Only the text is converted through the code page; the CR LF is appended as is.
    if (s.codePage)
        s.codePage->appendConverted(s.pending, text);
    else
        s.pending += text;
    s.pending += "\r\n";
}

void writeBill() {
    BillState& s = billState();
    std::string bytes = std::move(s.pending);
    // A moved-from string's contents are unspecified, so clear() makes pending reliably empty even
    // if the write below throws.
    s.pending.clear();
    if (bytes.empty()) return;
    s.output->write(bytes);
    // sent accumulates every write of the print; moving the first chunk avoids a copy.
    if (s.sent.empty())
        s.sent = std::move(bytes);
    else
        s.sent += bytes;
}

std::string Blanks(long long n) {
    return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string();
}

void PrintBill(int32_t documentId) {
    // The footer cache is cleared and inPrint set before the run, so the run starts from a known
    // state.
    billState().footerRows.reset();
    billState().inPrint = true;
    try {
        printBill(documentId);
    } catch (const std::exception& e) {
        logException("frmINV", "PrintBill ", e);
        // What was printed before the failure still reaches a device or file.
        try {
            if (billState().output) writeBill();
        } catch (const std::exception& late) {
            // A failure during this late flush is logged too, so PrintBill still never throws.
            logException("frmINV", "PrintBill ", late);
        }
    }
    // Closed on every path. A queue job cut short by an error is dropped, not sent.
    BillState& s = billState();
    s.pending.clear();
    s.footerRows.reset();
    s.output.reset();
    s.sent.clear();
    s.inPrint = false;  // what a print kept is read afresh by the next one
    s.headerRows.reset();
    s.settingsFile.reset();
}

}  // namespace siq::printing
