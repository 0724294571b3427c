#pragma once
// Column widths and alignments of a list view, as the suite's screen tables store them.
#include <string_view>

namespace siq::forms {
class ListView;
}

namespace siq {

// Sets the width and alignment of each column that alistviewdetails lists for this form,
// list view and module (names compared upper-cased and trimmed). A listed column the list view
// does not have raises the list's own error.
void SetListviewLayout(std::string_view formName, forms::ListView& listView,
                       std::string_view moduleName);

}  // namespace siq
