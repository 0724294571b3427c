/*
 * Reads a user's rights text for an interface and tests it for single letters. It also classifies
 * a grid row by its id, cancelled and finished cells. Finally it decides whether a document date
 * is too recent by comparing it, as yyyy/mm/dd text, with the process date minus some days.
 */
#include "register/register_rights.h"

#include "common/format.h"
#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/flex_grid.h"
#include "register/register_grid.h"

namespace siq::reg {

std::optional<std::string> readFunctionRights(ado::Connection& conn, int32_t userId,
                                              int32_t interfaceId) {
    auto rs = conn.Execute(
        "select functionrights from louserrights where userid = " + ado::sqlNumber(userId) +
        " and interfaceid = " + ado::sqlNumber(interfaceId));
    // No rights row, or no recordset at all, gives nullopt rather than empty text.
    if (!rs || rs->Eof()) return std::nullopt;
    return (*rs)[0].toString();
}

bool hasRight(std::string_view rights, char letter) {
    const std::string text = upperAscii(trimBlanks(rights));
    // Without this check, "ADMIN" would grant D and N, since it contains those letters.
    if (text == "ADMIN") return false;
    // The letter may sit anywhere: "NE" grants both N and E.
    return text.find(letter) != std::string::npos;
}

RowState registerRowState(const forms::FlexGrid& grid, int row) {
    // An empty id cell means no document, whatever the other cells hold. Cancelled is checked
    // before finished.
    if (trimBlanks(grid.TextMatrix(row, 0)).empty()) return RowState::Empty;
    if (grid.TextMatrix(row, kCancelledColumn) == "Yes") return RowState::Cancelled;
    if (grid.TextMatrix(row, kFinishedColumn) == "Yes") return RowState::Finished;
    return RowState::Open;
}

bool tooRecentToDelete(std::string_view documentDate, Date processDate, double futureDays) {
    constexpr const char* pattern = "yyyy/mm/dd";
    Date date;
    // A date that does not parse is compared as its raw, untrimmed text.
    const std::string document = parseDate(trimBlanks(documentDate), date)
                                     ? formatDate(date, pattern)
                                     : std::string(documentDate);
    // The text comparison orders like the dates because yyyy/mm/dd is fixed-width. Example: days
    // 1000 and futureDays 7 give day 993. A document on day 994 is too recent, and one on day 993
    // is not.
    return document > formatDate(Date{processDate.days - futureDays}, pattern);
}

}  // namespace siq::reg
