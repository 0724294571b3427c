#pragma once
// A date picker. Setting a different Value raises Change. Text is the value formatted by
// Format: dtpShortDate "dd/MM/yyyy", dtpLongDate "d MMMM yyyy", dtpTime "HH:mm:ss",
// dtpCustom CustomFormat (tokens yyyy yy MMMM MMM MM M dd d HH hh mm ss tt; text in
// single quotes is literal). Late-bound Value is a date ("yyyy-mm-dd" as text).
#include <string>

#include "platform/automation/variant.h"
#include "platform/forms/control.h"

namespace siq::forms {

class DatePicker : public Control {
  public:
    DatePicker(Form& form, std::string name);

    Date Value() const { return value_; }
    void setValue(Date d);  // Change when different
    int Year() const;
    int Month() const;
    int Day() const;
    int Format() const { return format_; }
    void setFormat(int f);
    const std::string& CustomFormat() const { return customFormat_; }
    void setCustomFormat(std::string f);
    Date MinDate() const { return minDate_; }
    void setMinDate(Date d);
    Date MaxDate() const { return maxDate_; }
    void setMaxDate(Date d);
    std::string Text() const;

  protected:
    void addMembers() override;

  private:
    Date value_;
    int format_ = 1;
    std::string customFormat_;
    Date minDate_;
    Date maxDate_;
};

// Formats a date with the picker's custom-format tokens.
std::string formatPickerDate(Date d, std::string_view format);

}  // namespace siq::forms
