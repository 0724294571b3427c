#pragma once
// A row class's fixed number pattern, taken apart once. A number written into a list cell with
// it is laid out only when something reads the cell.
#include <string>
#include <string_view>

#include "common/format.h"
#include "platform/forms/list_view.h"

namespace siq {

class CellPattern final : public forms::NumberLayout {
  public:
    explicit CellPattern(std::string_view pattern) : pattern_(pattern) {}
    std::string text(double value) const override { return formatNumber(value, pattern_); }

  private:
    NumberPattern pattern_;
};

// A number laid out as numberToText lays it out.
class PlainNumberCell final : public forms::NumberLayout {
  public:
    std::string text(double value) const override { return numberToText(value); }
};
inline const PlainNumberCell kPlainNumber{};

}  // namespace siq
