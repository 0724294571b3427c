#pragma once
// The stored header state the save's rechecks read (save_rechecks.cpp, return_rechecks.cpp).
#include <cstdint>
#include <string>

#include "platform/automation/variant.h"

namespace siq {
struct CallerContext;
}

namespace siq::editor {

struct HeaderState {
    bool found = false;
    std::string number;
    bool cancelled = false, processed = false, finished = false, proforma = false;
    double despatchedLines = 0, waitingLines = 0;  // sold lines with and without despatch
};

// The document's header flags and the count of its despatched and waiting sold lines.
HeaderState headerState(const CallerContext& ctx, int64_t invoiceId);

}  // namespace siq::editor
