#pragma once
// Other charges of a special invoice (losSpecialOC), written from the editor's list lvwOthers.
#include <cstdint>

namespace siq {
struct CallerContext;
}
namespace siq::forms {
class ListView;
}

namespace siq::editor {

// One row per line of lvwOthers, in one batch; an existing document first loses its charges.
void writeOtherCharges(const CallerContext& ctx, int64_t invoiceId, bool existingDocument,
                       const forms::ListView& lvwOthers);

}  // namespace siq::editor
