/*
 * Reads the shop's document prefix for the current financial year and finds the highest numeric
 * tail already used after that prefix in losSIQuotationHeader. It then builds the next document
 * number from that tail. The next ihInvoiceId comes from the suite's database component. Every
 * query is limited to ctx.intShopID.
 */
#include "editor/document_numbering.h"

#include "common/caller_context.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "suite/common_db.h"

namespace siq::editor {

namespace {

// Length in characters, as the database's len() counts them.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

std::string documentPrefix(const CallerContext& ctx) {
    auto rs = ctx.adocon->Execute(
        "SELECT Prefix FROM aPrefix" + std::string(" WHERE InterfaceID = ") +
        std::to_string(ctx.intinterfaceid) +
        " AND FinancialId = (Select FinancialId from aFinancialYear" +
        " where CurFinancialYear = 1)" + " and ShopId = " + std::to_string(ctx.intShopID));
    if (rs->Eof()) return "";
    return rs->Fields("Prefix").Value().toString();
}

int64_t nextDocumentCounter(const CallerContext& ctx, const std::string& prefix) {
    const std::string length = std::to_string(characterCount(prefix));
    // The prefix is the database's own text, but an apostrophe in it must not change the query.
    const std::string quoted = ado::sqlText(prefix);
    // Only numbers that are longer than the prefix, start with it and have a numeric tail are
    // counted: with prefix "SQ", rows SQ41, SQ9 and SQX give tails 41 and 9, so 42 is returned.
    // With an empty prefix every numeric number counts.
    auto rs = ctx.adocon->Execute(
        "Select isnull(max(convert(int,right(ihInvoiceNo,len(ihInvoiceNo)-" + length +
        "))),0) from losSIQuotationHeader where ihShopId = " + std::to_string(ctx.intShopID) +
        " and len(ihInvoiceNo)>len(" + quoted + ") and " +
        " isnumeric(isnull(right(ihInvoiceNo,len(ihInvoiceNo)-" + length +
        "),0)) =1 and substring(ihInvoiceNo,1,len(" + quoted + "))=" + quoted);
    if (rs->Eof()) return 1;
    const Variant highest = rs->Fields(0).Value();
    // isnull turns "no match" into 0, which starts the counter at 1, as an empty result does.
    if (highest.toString() == "0") return 1;
    return highest.toInt() + 1;
}

std::string nextDocumentNumber(const CallerContext& ctx) {
    const std::string prefix = documentPrefix(ctx);
    return prefix + std::to_string(nextDocumentCounter(ctx, prefix));
}

int64_t nextDocumentId(const CallerContext& ctx) {
    suite::CommonDb db;
    db.setConnection(ctx.adocon);
    // The shop filter travels inside the table name handed to the component.
    db.setTableName("losSIQuotationHeader where ihShopId=" + std::to_string(ctx.intShopID));
    return db.nextMaxNo("ihInvoiceId");
}

}  // namespace siq::editor
