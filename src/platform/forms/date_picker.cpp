/*
 * Formats dates for a picker control and keeps its value inside a date range. formatPickerDate
 * walks a format string, turning each run of one token letter into a date part and copying quoted
 * or other text unchanged. Text picks the pattern from format_ and calls it. addMembers routes
 * late-bound writes to Value, Format, CustomFormat, MinDate and MaxDate through the setters, so
 * they get the same checks, while Year, Month, Day and Text are read-only and derived from value_
 * on each read.
 */
#include "platform/forms/date_picker.h"

#include <cstdio>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"

namespace siq::forms {

namespace {
// Indexed by month number minus one; the three-letter form takes the first three characters of
// these names, so "September" gives "Sep".
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Zero-pads to at least width digits, e.g. pad(7, 2) is "07"; longer numbers are not cut, so
// pad(12345, 4) is "12345".
std::string pad(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}
}  // namespace

std::string formatPickerDate(Date d, std::string_view format) {
    int y, mo, da, h, mi, s;
    splitDate(d, y, mo, da, h, mi, s);
    std::string out;
    size_t i = 0;
    // Counts how often c repeats from position i, so a whole run is one token: for "MMM" n is 3
    // and i then skips all three.
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < format.size() && format[i + n] == c) ++n;
        return n;
    };
    while (i < format.size()) {
        const char c = format[i];
        // A quote starts literal text up to the next quote, which is dropped; with no closing
        // quote the rest of the format is literal, and two quotes in a row add nothing.
        if (c == '\'') {
            size_t close = format.find('\'', i + 1);
            if (close == std::string_view::npos) close = format.size();
            out += format.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        size_t n = run(c);
        switch (c) {
            case 'y':
                // One to three y's give the last two digits, e.g. 2024 becomes "24"; four or more
                // give four digits.
                out += n >= 4 ? pad(y, 4) : pad(y % 100, 2);
                break;
            case 'M':
                out += n >= 4   ? kMonths[mo - 1]
                       : n == 3 ? std::string(kMonths[mo - 1], 3)
                       : n == 2 ? pad(mo, 2)
                                : std::to_string(mo);
                break;
            case 'd':
                out += n >= 2 ? pad(da, 2) : std::to_string(da);
                break;
            case 'H':
                out += n >= 2 ? pad(h, 2) : std::to_string(h);
                break;
            case 'h': {
                // Maps hours 0 and 12 to 12 and hour 13 to 1.
                int h12 = h % 12 == 0 ? 12 : h % 12;
                out += n >= 2 ? pad(h12, 2) : std::to_string(h12);
                break;
            }
            case 'm':
                out += n >= 2 ? pad(mi, 2) : std::to_string(mi);
                break;
            case 's':
                out += n >= 2 ? pad(s, 2) : std::to_string(s);
                break;
            case 't':
                // One t gives A or P and two or more give AM or PM, split at hour 12.
                out += n >= 2 ? (h < 12 ? "AM" : "PM") : (h < 12 ? "A" : "P");
                break;
            // Any other character is copied as many times as it ran, so separators such as "/" or
            // ":" pass through.
            default:
                out.append(n, c);
        }
        i += n;
    }
    return out;
}

// The value starts as today and may range from 1 January 1601 to 31 December 9999 until MinDate or
// MaxDate is set.
DatePicker::DatePicker(Form& form, std::string name)
    : Control(form, std::move(name), "DatePicker"),
      value_(siq::today()),
      minDate_(makeDate(1601, 1, 1)),
      maxDate_(makeDate(9999, 12, 31)) {}

void DatePicker::addMembers() {
    Control::addMembers();
    addProperty(
        "Value", [this] { return Variant(value_); },
        [this](const Variant& v) { setValue(v.toDate()); }, 0);
    addProperty("Year", [this] { return Variant(Year()); });
    addProperty("Month", [this] { return Variant(Month()); });
    addProperty("Day", [this] { return Variant(Day()); });
    addProperty(
        "Format", [this] { return Variant(format_); },
        [this](const Variant& v) { setFormat(static_cast<int>(v.toInt())); });
    addProperty(
        "CustomFormat", [this] { return Variant(customFormat_); },
        [this](const Variant& v) { setCustomFormat(v.toString()); });
    addProperty(
        "MinDate", [this] { return Variant(minDate_); },
        [this](const Variant& v) { setMinDate(v.toDate()); });
    addProperty(
        "MaxDate", [this] { return Variant(maxDate_); },
        [this](const Variant& v) { setMaxDate(v.toDate()); });
    addProperty("Text", [this] { return Variant(Text()); });
}

void DatePicker::setValue(Date d) {
    // Only the days field is compared with the bounds; a date outside them fails and leaves value_
    // unchanged.
    if (d.days < minDate_.days || d.days > maxDate_.days)
        fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    // Writing the same date does nothing: no notify and no Change event.
    if (d == value_) return;
    value_ = d;
    notify("Value");
    raiseChange();
}

int DatePicker::Year() const {
    int y, mo, d, h, mi, s;
    splitDate(value_, y, mo, d, h, mi, s);
    return y;
}
int DatePicker::Month() const {
    int y, mo, d, h, mi, s;
    splitDate(value_, y, mo, d, h, mi, s);
    return mo;
}
int DatePicker::Day() const {
    int y, mo, d, h, mi, s;
    splitDate(value_, y, mo, d, h, mi, s);
    return d;
}

void DatePicker::setFormat(int f) {
    if (f < dtpLongDate || f > dtpCustom)
        fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    format_ = f;
    notify("Format");
}
void DatePicker::setCustomFormat(std::string f) {
    // Not checked: unknown letters in the pattern are later copied as they are by
    // formatPickerDate.
    customFormat_ = std::move(f);
    notify("CustomFormat");
}
void DatePicker::setMinDate(Date d) {
    // Stored as given; it only takes effect on the next setValue, which checks against it.
    minDate_ = d;
}
void DatePicker::setMaxDate(Date d) {
    maxDate_ = d;
}

std::string DatePicker::Text() const {
    // Any format_ other than the long date, time and custom cases gives "dd/MM/yyyy", e.g. 5 March
    // 2024 becomes "05/03/2024".
    switch (format_) {
        case dtpLongDate:
            return formatPickerDate(value_, "d MMMM yyyy");
        case dtpTime:
            return formatPickerDate(value_, "HH:mm:ss");
        case dtpCustom:
            return formatPickerDate(value_, customFormat_);
        default:
            return formatPickerDate(value_, "dd/MM/yyyy");
    }
}

}  // namespace siq::forms
