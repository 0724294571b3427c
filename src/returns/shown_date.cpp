/*
 * Reads a return screen's date: the day/month/year form first, else whatever parseDate accepts.
 */
#include "returns/shown_date.h"

#include <cstdio>

namespace siq::returns {

bool parseShownDate(const std::string& text, Date& out) {
    int d = 0, m = 0, y = 0;
    char tail = 0;
    // Text after the year makes the count 4, and a year below 100 also fails, so both go to
    // parseDate.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &tail) == 3 && m >= 1 && m <= 12 &&
        d >= 1 && d <= 31 && y >= 100) {
        out = makeDate(y, m, d);
        return true;
    }
    return parseDate(text, out);
}

}  // namespace siq::returns
