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

std::string CenterText(std::string_view text, int width) {
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    return Blanks(width / 2 - static_cast<long long>(textLength(trimmed)) / 2) + std::string(text);
}

void FooterPrint() {
    const auto& ctx = callerContext();
    const long W = billState().widths.W;
    printLine("");
    auto messages = callerConnection().Execute(
        "select * from ashopprintmessages where ShopId = " + ado::sqlNumber(ctx.intShopID) +
        " and transtype = 'DINV' order by messageid");
    for (; !messages->Eof(); messages->MoveNext()) {
        const std::string message = messages->Fields("message").Value().toString();
        const std::string alignment = messages->Fields("allignment").Value().toString();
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
    auto user = callerConnection().Execute(
        "select Username from Lousers where userid = " + ado::sqlNumber(ctx.intUserID) +
        " and ShopId = " + ado::sqlNumber(ctx.intShopID));
    if (user->Eof()) return;
    const Date when = now();
    printLine(CenterText(user->Fields(0).Value().toString() + " - " +
                             formatDate(when, "dd/mm/yyyy") + " - " + formatDate(when, "HH:MM:SS"),
                         static_cast<int>(W)));
}

}  // namespace siq::printing
