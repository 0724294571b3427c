#pragma once
// The values of a form's entry controls, to tell later whether the person changed any:
// texts, combo and list selections, check and option values, date values, and the line
// counts of list views and grids.
#include <map>
#include <string>

namespace siq::forms {
class Form;
}

namespace siq::suite {

using FormSnapshot = std::map<std::string, std::string>;  // control name -> value

FormSnapshot takeSnapshot(const forms::Form& form);

}  // namespace siq::suite
