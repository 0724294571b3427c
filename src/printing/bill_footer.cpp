// The footer of the text bill: the shop's messages and who printed it when.
#include "common/caller_context.h"
#include "common/format.h"
#include "common/lookups.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "printing/bill_lines.h"
#include "printing/bill_state.h"
#include "printing/text_bill.h"

namespace siq::printing {

// Centres by the trimmed text's character count but prints the text untrimmed. Width 40 and "
// TOTAL" give 40/2 - 5/2 = 20 - 2 = 18 blanks, followed by the two leading spaces as well. Each
// half is divided on its own, so odd widths and lengths round down.
std::string CenterText(std::string_view text, int width) {
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    return Blanks(width / 2 - static_cast<long long>(textLength(trimmed)) / 2) + std::string(text);
}

namespace {

// Read once per print: a footer on every page asks for the same rows.
const FooterRows& footerRows() {
    BillState& s = billState();
    // Outside a print the rows are read again on every call. The stored copy is used only while
    // inPrint is set.
    if (s.inPrint && s.footerRows) return *s.footerRows;
    const auto& ctx = callerContext();
    FooterRows rows;
    auto messages = callerConnection().Execute(
        "select * from ashopprintmessages where ShopId = " + ado::sqlNumber(ctx.intShopID) +
        " and transtype = 'DINV' order by messageid");
    for (; !messages->Eof(); messages->MoveNext())
        rows.messages.emplace_back(messages->Fields("message").Value().toString(),
                                   messages->Fields("allignment").Value().toString());
    auto user = callerConnection().Execute(
        "select Username from Lousers where userid = " + ado::sqlNumber(ctx.intUserID) +
        " and ShopId = " + ado::sqlNumber(ctx.intShopID));
    if (!user->Eof()) rows.user = user->Fields(0).Value().toString();
    s.footerRows = std::move(rows);
    return *s.footerRows;
}

}  // namespace

void FooterPrint() {
    const long W = billState().widths.W;
    printLine("");
    const FooterRows& rows = footerRows();
    // L prints as is. R ends the message at column W, so a 10-character message on W 40 gets 30
    // blanks. M centres it, and any other alignment prints an empty line in its place.
    for (const auto& [message, alignment] : rows.messages) {
        if (alignment == "L")
            printLine(message);
        else if (alignment == "R")
            printLine(Blanks(W - static_cast<long>(textLength(message))) + message);
        else if (alignment == "M")
            printLine(CenterText(message, static_cast<int>(W)));
        else
            printLine("");
    }
    printLine("");
    // With no user row for the caller's user and shop, the footer ends without the name and time
    // line.
    if (!rows.user) return;
    const Date when = now();
    printLine(CenterText(
        *rows.user + " - " + formatDate(when, "dd/mm/yyyy") + " - " + formatDate(when, "HH:MM:SS"),
        static_cast<int>(W)));
}

}  // namespace siq::printing
