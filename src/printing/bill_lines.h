#pragma once
// The lines of the text bill, built from the widths alone (no database, no output).
// Widths count characters, so a UTF-8 description is cut and padded by its characters.
#include <string>
#include <string_view>

#include "printing/bill_state.h"

namespace siq::printing {

// Characters of UTF-8 text, and its first n characters.
size_t textLength(std::string_view utf8);
std::string leftText(std::string_view utf8, long long n);

// "-" and N - 1 repetitions of `spaces` blanks and "-", N = W / (spaces + 1) rounded half to
// even; "" when N <= 1. Raises Division by zero (11) when spaces is -1.
std::string separatorLine(long W, long spaces);

std::string headingLine(const BillWidths& w);

struct DetailValues {
    long serial = 0;
    std::string description;
    double quantity = 0;
    std::string unitCode;
    double rate = 0;
    double amount = 0;
    bool returned = false;  // reqqty below 0: the amount in parentheses
};
std::string detailLine(const BillWidths& w, const DetailValues& v);

std::string discountLine(const BillWidths& w, double discount);
std::string totalLine(const BillWidths& w, std::string_view currencySymbol,
                      std::string_view amountWords, double invoiceAmount);

// left, then blanks so that right ends at column W (no blanks when they do not fit).
std::string spreadLine(long W, std::string_view left, std::string_view right);

}  // namespace siq::printing
