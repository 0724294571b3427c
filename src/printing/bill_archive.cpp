/*
 * Stores bills sent to a printer port in siqBillArchive, keyed by the caller's shop, the document
 * and a print number, and sends a stored bill out again. archiveBill numbers each print one above
 * the highest stored for the document and binds the bytes as hex text. archivedBill reads a row
 * back and turns the hex into bytes again, raising when it cannot. ReprintBill picks the last
 * print that was not a reprint, may put a reprint mark line before it, writes it to the port and
 * only then archives it as a reprint.
 */
#include "printing/bill_archive.h"

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/hex_text.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "platform/device/port_output.h"
#include "printing/bill_settings.h"
#include "printing/text_bill.h"

namespace siq::printing {

namespace {

// Raised for any stored bill whose hex text cannot be turned back into bytes.
[[noreturn]] void damaged() {
    throw AutomationError(err::InvalidProcedureCall, kProjectSource, "A stored bill is damaged");
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    damaged();
}

// Two hex digits make one byte, high digit first, so "4a" gives the byte 0x4A. An odd length, or
// any character outside 0-9, a-f and A-F, raises damaged.
std::string bytesOf(const std::string& hex) {
    if (hex.size() % 2) damaged();
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2)
        out += static_cast<char>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1]));
    return out;
}

std::string documentCondition(int32_t documentId) {
    return " where baShopId = " + ado::sqlNumber(callerContext().intShopID) +
           " and baInvoiceId = " + ado::sqlNumber(documentId);
}

// max over no rows is NULL, so isnull makes it 0 and the first print of a document is numbered 1.
int lastPrintNo(int32_t documentId) {
    auto rs = callerConnection().Execute("select isnull(max(baPrintNo), 0) from siqBillArchive" +
                                         documentCondition(documentId));
    return static_cast<int>(rs->Fields(0).Value().toInt());
}

}  // namespace

int archiveBill(int32_t documentId, const std::string& port, const std::string& bytes,
                bool reprint) {
    const auto& ctx = callerContext();
    const int printNo = lastPrintNo(documentId) + 1;
    // One statement text for every print: the bill is bound, not spelt into the statement,
    // so it is neither translated nor parsed, and no statement cache keeps a copy of it.
    ado::Command insert;
    insert.ActiveConnection = ctx.adocon;
    insert.CommandText =
        "insert into siqBillArchive (baShopId, baInvoiceId, baPrintNo, baPort, baPrintedAt, "
        "baUserId, baReprint, baBill) values (?, ?, ?, ?, getdate(), ?, ?, ?)";
    // Parameters are matched to the ? marks by position, so the order of the input calls below
    // must follow the column list.
    const auto input = [&insert](ado::DataType type, Variant value) {
        insert.Parameters().Append(
            insert.CreateParameter({}, type, ado::adParamInput, 0, std::move(value)));
    };
    input(ado::adInteger, Variant(ctx.intShopID));
    input(ado::adInteger, Variant(documentId));
    input(ado::adInteger, Variant(printNo));
    input(ado::adVarChar, Variant(port));
    input(ado::adInteger, Variant(ctx.intUserID));
    input(ado::adInteger, Variant(reprint ? 1 : 0));
    // The bill is bytes in the printer's code page, not text the database may re-encode.
    input(ado::adVarChar, Variant(hexText(bytes)));
    insert.Execute();
    return printNo;
}

std::optional<ArchivedBill> archivedBill(int32_t documentId, int printNo) {
    auto rs = callerConnection().Execute(
        "select baPrintNo, baPort, baReprint, baBill from siqBillArchive" +
        documentCondition(documentId) + " and baPrintNo = " + ado::sqlNumber(printNo));
    // No row for that document and number in the caller's shop.
    if (rs->Eof()) return std::nullopt;
    return ArchivedBill{static_cast<int>(rs->Fields("baPrintNo").Value().toInt()),
                        rs->Fields("baPort").Value().toString(),
                        bytesOf(rs->Fields("baBill").Value().toString()),
                        rs->Fields("baReprint").Value().toInt() != 0};
}

std::string reprintMark(int printNo, long pageWidth) {
    return CenterText("*** REPRINT (print " + std::to_string(printNo) + ") ***",
                      static_cast<int>(pageWidth));
}

std::optional<int> ReprintBill(int32_t documentId) {
    auto rs = callerConnection().Execute("select max(baPrintNo) from siqBillArchive" +
                                         documentCondition(documentId) + " and baReprint = 0");
    // max over no rows still gives one row, holding NULL, so both cases mean that no original bill
    // is stored.
    if (rs->Eof() || rs->Fields(0).Value().isNull()) return std::nullopt;
    const auto original = archivedBill(documentId, static_cast<int>(rs->Fields(0).Value().toInt()));
    if (!original) return std::nullopt;
    // The number the copy will be stored under, computed the way archiveBill computes it. The mark
    // and the return value use it.
    const int printNo = lastPrintNo(documentId) + 1;
    std::string bytes = original->bytes;
    // Only a setting that reads as the number 1 marks the copy. The mark is centred on pagewidth,
    // which is 0 when missing.
    if (val(optionalSetting("markreprint", "0")) == 1) {
        const long width = static_cast<long>(val(optionalSetting("pagewidth", "0")));
        bytes = reprintMark(printNo, width) + "\r\n" + bytes;
    }
    const std::string port = portSetting("port");
    // The port is written before anything is stored, so if opening or writing raises, no reprint
    // row is added.
    auto out = device::openPort(port);
    out->write(bytes);
    out->close();
    archiveBill(documentId, port, bytes, true);
    return printNo;
}

}  // namespace siq::printing
