/*
 * Turns a document's stored rows into one comparable text and reads its header flags; the stale
 * checks compare these against what a screen was filled from. Each value ends with a value mark,
 * each row with kVersionRowEnd and each part with kVersionPartEnd. The header, lines and charges
 * parts joined give documentVersion, and LoadedVersion can build the same text from rows it is
 * already reading.
 */
#include "editor/save_rechecks.h"

#include <cstring>

#include "common/caller_context.h"
#include "common/number_reader.h"
#include "editor/save_rechecks_internal.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"

namespace siq::editor {

namespace {

using ado::sqlNumber;

constexpr const char* kEditProcessed = "Entry already processed,Can't Edit";
constexpr const char* kEditCancelled =
    "This entry was deleted at another till while it was open here. Nothing was saved.";
constexpr const char* kEditFinished =
    "This entry was confirmed at another till while it was open here. Nothing was saved.";
constexpr const char* kEditChanged =
    "This entry was changed at another till while it was open here. Nothing was saved: close "
    "it and open it again to see the other change.";
constexpr const char* kCancelProcessed = "Entry already processed,Can't delete";
constexpr const char* kCancelCancelled = "Entry has been deleted already";
constexpr const char* kCancelFinished = "Entry confirmed,Cannot Delete";
constexpr const char* kCancelChanged =
    "This entry was changed at another till after you chose to delete it. It was not deleted: "
    "look at it again first.";

void appendRows(std::string& out, const CallerContext& ctx, const std::string& sql) {
    auto rs = ctx.adocon->Execute(sql);
    for (; !rs->Eof(); rs->MoveNext()) appendVersionRow(out, *rs);
    rs->Close();
    // The part end is written even when no rows came, so the parts stay apart when one is empty.
    out += kVersionPartEnd;
}

constexpr char kVersionValueEnd = '\x1f';

void appendVersionValue(std::string& out, const Variant& v) {
    // Null becomes one marker byte, a text its characters, a double a marker byte and its
    // sizeof(double) raw bytes, and any other value its toString text; each then ends with
    // kVersionValueEnd.
    if (v.isNull()) {
        out += '\x01';
    } else if (const std::string* text = v.asString()) {
        out += *text;
    } else if (v.type() == VarType::Double) {
        // Its bits, marked: exact, and without formatting every decimal of every line.
        const double d = v.toDouble();
        char bits[sizeof d];
        std::memcpy(bits, &d, sizeof d);
        out += '\x02';
        out.append(bits, sizeof bits);
    } else {
        out += v.toString();
    }
    out += kVersionValueEnd;
}

}  // namespace

void appendVersionRow(std::string& out, ado::Recordset& row) {
    for (int i = 0; i < row.FieldCount(); ++i) appendVersionValue(out, row.Fields(i).Value());
    out += kVersionRowEnd;
}

void appendVersionRow(std::string& out, std::span<const StoredCell> row) {
    for (const StoredCell& cell : row) {
        // a stored text as it stands, without a value made of it
        if (cell.peek.is == ado::CellPeek::Is::Text)
            out.append(cell.peek.text) += kVersionValueEnd;
        else
            appendVersionValue(out, storedValue(cell));
    }
    out += kVersionRowEnd;
}

HeaderState headerState(const CallerContext& ctx, int64_t invoiceId) {
    const std::string shop = sqlNumber(ctx.intShopID);
    auto rs = ctx.adocon->Execute(
        "select ihInvoiceNo, ihcancelled, ihInvoiced, ihtransfinished, ihproforma, "
        "(select count(*) from losSIQuotationDetail where idInvoiceId=ihInvoiceId and "
        "idShopId=ihShopId and idratetype=0 and despatch=1), "
        "(select count(*) from losSIQuotationDetail where idInvoiceId=ihInvoiceId and "
        "idShopId=ihShopId and idratetype=0 and despatch=0) "
        "from losSIQuotationHeader where ihShopId=" +
        shop + " and ihInvoiceId=" + sqlNumber(invoiceId));
    // With no header row, found stays false and every other field keeps its default.
    HeaderState s;
    if (!rs->Eof()) {
        s.found = true;
        s.number = rs->Fields(0).Value().toString();
        // Each flag is set only when its column reads exactly 1.
        s.cancelled = numberOf(rs->Fields(1).Value()) == 1;
        s.processed = numberOf(rs->Fields(2).Value()) == 1;
        s.finished = numberOf(rs->Fields(3).Value()) == 1;
        s.proforma = numberOf(rs->Fields(4).Value()) == 1;
        // The two counts are of sold lines (idratetype 0), despatched and waiting.
        s.despatchedLines = numberOf(rs->Fields(5).Value());
        s.waitingLines = numberOf(rs->Fields(6).Value());
    }
    rs->Close();
    return s;
}

std::string versionPart(const CallerContext& ctx, int64_t invoiceId, VersionPart part) {
    const std::string id = sqlNumber(invoiceId);
    const std::string shop = sqlNumber(ctx.intShopID);
    std::string out;
    // Lines are read by idDetailId and charges by ioAccID, so the same stored rows give the same
    // text.
    if (part == VersionPart::Header)
        appendRows(
            out, ctx,
            "select * from losSIQuotationHeader where ihShopId=" + shop + " and ihInvoiceId=" + id);
    else if (part == VersionPart::Lines)
        appendRows(out, ctx,
                   "select * from losSIQuotationDetail where idShopId=" + shop +
                       " and idInvoiceId=" + id + " order by idDetailId");
    else
        appendRows(out, ctx,
                   "select * from losSpecialOC where ioShopId=" + shop + " and ioInvoiceId=" + id +
                       " order by ioAccID");
    return out;
}

std::string documentVersion(const CallerContext& ctx, int64_t invoiceId) {
    return versionPart(ctx, invoiceId, VersionPart::Header) +
           versionPart(ctx, invoiceId, VersionPart::Lines) +
           versionPart(ctx, invoiceId, VersionPart::Charges);
}

OpenedVersion openedVersionOf(const CallerContext& ctx, int64_t invoiceId) {
    return {invoiceId, documentVersion(ctx, invoiceId), headerState(ctx, invoiceId).finished};
}

Refusal staleEditRefusal(const CallerContext& ctx, int64_t invoiceId, const OpenedVersion& opened) {
    const HeaderState s = headerState(ctx, invoiceId);
    // The header writer stores the document uncancelled: a cancellation must not be undone.
    if (!s.found || s.cancelled) return kEditCancelled;
    // Cancellation is checked before processing, and both refuse whatever `opened` holds.
    if (s.processed) return kEditProcessed;
    // A version taken from another document cannot be compared, so only the cancelled and
    // processed checks apply.
    if (opened.invoiceId != invoiceId) return std::nullopt;
    // Finishing refuses only when the document was not finished as opened; a document opened
    // finished goes on to the version compare.
    if (s.finished && !opened.finished) return kEditFinished;
    // The whole document is read again only here, after the cheaper header checks have passed.
    if (documentVersion(ctx, invoiceId) != opened.text) return kEditChanged;
    return std::nullopt;
}

Refusal staleCancelRefusal(const CallerContext& ctx, int64_t invoiceId,
                           const OpenedVersion& opened) {
    const HeaderState s = headerState(ctx, invoiceId);
    // A processed document refuses as processed only while uncancelled; a cancelled one falls to
    // the next check as already deleted.
    if (s.found && s.processed && !s.cancelled) return kCancelProcessed;
    if (!s.found || s.cancelled) return kCancelCancelled;
    // Any finished document refuses cancellation, whether or not it was finished when opened.
    if (s.finished) return kCancelFinished;
    if (opened.invoiceId == invoiceId && documentVersion(ctx, invoiceId) != opened.text)
        return kCancelChanged;
    return std::nullopt;
}

}  // namespace siq::editor
