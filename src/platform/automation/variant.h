#pragma once
// The one value type of the project: what late binding, recordset fields and control
// properties carry. Conversions follow the automation rules the screens were written for.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace siq {

class Dispatch;

enum class VarType { Empty, Null, Bool, Int, Double, String, Date, Object };

// An automation date: days since 1899-12-30, the time of day as the fraction.
struct Date {
    double days = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

struct NullValue {
    friend bool operator==(const NullValue&, const NullValue&) = default;
};

class Variant {
public:
    Variant() = default;
    Variant(NullValue) : value_(NullValue{}) {}
    Variant(bool b) : value_(b) {}
    Variant(int i) : value_(static_cast<int64_t>(i)) {}
    Variant(long i) : value_(static_cast<int64_t>(i)) {}
    Variant(long long i) : value_(static_cast<int64_t>(i)) {}
    Variant(unsigned i) : value_(static_cast<int64_t>(i)) {}
    Variant(double d) : value_(d) {}
    Variant(const char* s) : value_(std::string(s)) {}
    Variant(std::string s) : value_(std::move(s)) {}
    Variant(std::string_view s) : value_(std::string(s)) {}
    Variant(Date d) : value_(d) {}
    Variant(std::shared_ptr<Dispatch> o) : value_(std::move(o)) {}
    template <class T>
        requires std::is_base_of_v<Dispatch, T>
    Variant(std::shared_ptr<T> o) : value_(std::shared_ptr<Dispatch>(std::move(o))) {}

    static Variant null() { return Variant(NullValue{}); }

    VarType type() const { return static_cast<VarType>(value_.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isNumeric() const;  // a number, or text that reads fully as one

    // Text form: Null and Empty give "", booleans "True"/"False", numbers their shortest
    // decimal text, dates "yyyy-mm-dd" (with " HH:MM:SS" when there is a time).
    std::string toString() const;
    // Numeric conversions raise "Type mismatch" (13) for text that is not a number and
    // "Invalid use of Null" (94) for Null; Empty is 0.
    double toDouble() const;
    int64_t toInt() const;  // rounds halves to even
    bool toBool() const;
    Date toDate() const;
    std::shared_ptr<Dispatch> toObject() const;  // Empty/Null give nullptr

    const std::string* asString() const { return std::get_if<std::string>(&value_); }

    friend bool operator==(const Variant& a, const Variant& b);

private:
    std::variant<std::monostate, NullValue, bool, int64_t, double, std::string, Date,
                 std::shared_ptr<Dispatch>>
        value_;
};

// Reads the whole text as a number (leading and trailing blanks allowed); false when it is not one.
bool parseNumber(std::string_view text, double& out);
// The shortest decimal text that reads back as the same double, without exponent below 1e15.
std::string numberToText(double d);

// Calendar helpers for automation dates, which run from 100-01-01 to 9999-12-31.
// A number outside that range (or NaN) raises Overflow (6) where it would become a date.
Date checkedDate(double days);
Date makeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
void splitDate(Date d, int& year, int& month, int& day, int& hour, int& minute, int& second);
// Reads "yyyy-mm-dd", "yyyy-mm-dd HH:MM[:SS]", "yyyy-mm-ddTHH:MM:SS" and "yyyymmdd".
bool parseDate(std::string_view text, Date& out);
std::string dateToIso(Date d);  // "yyyy-mm-dd HH:MM:SS"
Date today();
Date now();

}  // namespace siq
