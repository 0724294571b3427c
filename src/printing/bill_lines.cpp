/*
 * Builds the bill's text lines from column widths alone, measuring and cutting text by UTF-8
 * characters rather than bytes. Fixed-width columns are padded by appendRightIn and appendLeftIn.
 * spreadLine pushes a line's right part to the page width, and separatorLine draws the dashed
 * rule.
 */
#include "printing/bill_lines.h"

#include <algorithm>

#include "common/format.h"
#include "platform/automation/error.h"
#include "printing/text_bill.h"

namespace siq::printing {

namespace {

bool isContinuation(char c) {
    // UTF-8 continuation bytes are 10xxxxxx, and every other byte starts a character. textLength
    // counts those starts, so "é" is two bytes but one character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

long long len(std::string_view s) {
    return static_cast<long long>(textLength(s));
}

// text after the blanks that make it `width` characters, and text before them.
void appendRightIn(std::string& line, long long width, std::string_view text) {
    const long long blanks = width - len(text);
    // Text longer than the width gets no blanks and is not cut.
    if (blanks > 0) line.append(static_cast<size_t>(blanks), ' ');
    line += text;
}

void appendLeftIn(std::string& line, long long width, std::string_view text) {
    line += text;
    const long long blanks = width - len(text);
    if (blanks > 0) line.append(static_cast<size_t>(blanks), ' ');
}

}  // namespace

size_t textLength(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string leftText(std::string_view utf8, long long n) {
    if (n <= 0) return {};
    size_t at = 0;
    for (long long chars = 0; at < utf8.size(); ++at) {
        // Stops at the byte that starts character n + 1, so a character is never split. "aéb" with
        // n 2 gives the 3 bytes of "aé".
        if (!isContinuation(utf8[at]) && chars++ == n) break;
    }
    return std::string(utf8.substr(0, at));
}

std::string separatorLine(long W, long spaces) {
    if (spaces + 1 == 0) throw AutomationError(err::DivisionByZero, "q7tx2045", "Division by zero");
    // W 40 with spaces 1 gives 20 dashes. W 5 with spaces 1 gives 2.5, which rounds to 2 and makes
    // "- -".
    const double n =
        roundTo(static_cast<double>(W) / static_cast<double>(spaces + 1), 0, Rounding::HalfToEven);
    if (n <= 1) return {};
    std::string line = "-";
    const std::string step = Blanks(spaces) + "-";
    for (long i = 1; i < static_cast<long>(n); ++i) line += step;
    return line;
}

std::string headingLine(const BillWidths& w) {
    return Blanks(w.SlNo - 5) + "Sl.No" + " Descrpition" + Blanks(w.D - 12) + Blanks(w.Qty - 4) +
           " Qty" + " Unit" + Blanks(w.Unit - 5) + Blanks(w.Rate - 4) + "Rate" +
           Blanks(w.Amount - 7) + " Amount";
}

std::string detailLine(const BillWidths& w, const DetailValues& v) {
    std::string line;
    line.reserve(static_cast<size_t>(std::max(w.W, 0L)) + 16);
    // Every column after the serial starts with one blank and fills its width minus one, so each
    // column takes exactly its width. A Qty width of 10 holds "12.500" after the leading blank and
    // 3 more.
    appendRightIn(line, w.SlNo, std::to_string(v.serial));
    line += ' ';
    // Only the description is cut to fit, so a long number widens its column.
    appendLeftIn(line, w.D - 1, leftText(v.description, w.D - 1));
    line += ' ';
    appendRightIn(line, w.Qty - 1, formatNumber(v.quantity, "0.000"));
    line += ' ';
    appendLeftIn(line, w.Unit - 1, v.unitCode);
    line += ' ';
    appendRightIn(line, w.Rate - 1, formatNumber(v.rate, "0.00##"));
    line += ' ';
    appendRightIn(line, w.Amount - 1, formatNumber(v.amount, v.returned ? "(0.00##)" : "0.00##"));
    return line;
}

std::string discountLine(const BillWidths& w, double discount) {
    const std::string left = Blanks(w.SlNo - 2) + " " + " DISCOUNT   " + Blanks(w.D - 1 - 12) +
                             " " + Blanks(w.Qty - 1 - 4) + "   -" + " " + "    -" +
                             Blanks(w.Unit - 5) + " " + Blanks(w.Rate - 1 - 5) + "    -";
    return spreadLine(w.W, left, formatNumber(discount, "0.00##"));
}

std::string totalLine(const BillWidths& w, std::string_view currencySymbol,
                      std::string_view amountWords, double invoiceAmount) {
    const std::string left = Blanks(w.SlNo) + "BILL TOTAL in " + std::string(currencySymbol) +
                             " (" + std::string(amountWords) + ") ";
    // A negative total prints as its absolute value in parentheses.
    const std::string amount = invoiceAmount < 0 ? formatNumber(-invoiceAmount, "(0.00##)")
                                                 : formatNumber(invoiceAmount, "0.00##");
    return spreadLine(w.W, left, amount);
}

std::string spreadLine(long W, std::string_view left, std::string_view right) {
    // With W 40, a 10-character left part and an 8-character right part get 22 blanks between
    // them.
    return std::string(left) + Blanks(W - len(left) - len(right)) + std::string(right);
}

}  // namespace siq::printing
