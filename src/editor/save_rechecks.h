#pragma once
// What a save or a cancellation relies on, read again inside its transaction once the save
// lock is held: another till may have written since this screen was filled. Each check gives
// the refusal to show (the other change in plain words), or nothing when the write may go on.
// They only read; the caller rolls back and shows the refusal.
#include <cstdint>
#include <optional>
#include <string>

namespace siq {
struct CallerContext;
}
namespace siq::forms {
class ListView;
}

namespace siq::editor {

using Refusal = std::optional<std::string>;

// The document's stored rows (header, lines, charges) as one text: equal texts mean nothing was
// written to it in between, since every save of its lines gives them new detail ids.
std::string documentVersion(const CallerContext& ctx, int64_t invoiceId);

// The version a screen was filled from, for the document it belongs to.
struct OpenedVersion {
    int64_t invoiceId = 0;
    std::string text;
    bool finished = false;
};

// The document's version now, to be kept by a screen it fills.
OpenedVersion openedVersionOf(const CallerContext& ctx, int64_t invoiceId);

// An existing document about to be saved from the editor: refused when it is cancelled or
// processed, or, when `opened` belongs to it, finished since or no longer at that version.
Refusal staleEditRefusal(const CallerContext& ctx, int64_t invoiceId, const OpenedVersion& opened);

// A document about to be cancelled: the register's refusals (processed, cancelled, finished),
// then a change since the dialog was opened.
Refusal staleCancelRefusal(const CallerContext& ctx, int64_t invoiceId,
                           const OpenedVersion& opened);

// A return after despatch (`documentId` 0 when new): for every invoice its returned lines name,
// no other uncancelled return of it, the invoice still returnable, and no item returned beyond
// what it sold (with every other uncancelled return counted).
Refusal returnAfterDespatchRefusal(const CallerContext& ctx, int64_t documentId,
                                   const forms::ListView& lvwBillItems);

// A new return before despatch of `invoiceId`: no other return of it, and the invoice still
// finished, uncancelled and with no goods despatched.
Refusal returnBeforeDespatchRefusal(const CallerContext& ctx, int64_t invoiceId);

}  // namespace siq::editor
