#pragma once
// The key each save of the editor carries, stored in the save's own transaction
// (losSaveKey), so that a till that lost the answer to its COMMIT can tell, when OK is pressed
// again, that the document is stored already and must not be written twice.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace siq {
struct CallerContext;
}

namespace siq::ado {
class Connection;
}

namespace siq::editor {

// One key per document as the clerk left it: a new key for each OK, except that a save which
// failed after it may have been stored keeps its key for the next OK while the document stays
// as it was then. The document's text is made only on those paths, not on every save.
class SaveKeeper {
  public:
    // `documentNow`: everything the save would write, as text; called only while a key is kept.
    const std::string& keyFor(const std::function<std::string()>& documentNow);
    // The save with the current key failed and may have been stored: the key stays with
    // `document`, the document as it stands.
    void keep(std::string document) { document_ = std::move(document), kept_ = true; }
    // The save went through: the next one makes a new key.
    void forget() { key_.clear(), document_.clear(), kept_ = false; }

  private:
    std::string key_, document_;
    bool kept_ = false;
};

// 128 random bits as 32 lower-case hex digits.
std::string newSaveKey();

struct SavedDocument {
    int64_t invoiceId = 0;
    std::string invoiceNo;  // "" when the document is no longer in the shop
};

// A database made before keys were kept gets their table. Run outside a transaction; a till
// making it at the same moment is no failure.
void ensureSaveKeyTable(ado::Connection& conn);

// The document a save with this key stored in the caller's shop, if one did.
std::optional<SavedDocument> documentSavedUnder(const CallerContext& ctx, const std::string& key);

// Stores the key of the save in progress, inside its transaction.
// Raises when the key is stored already (the table's key is shop and save key).
void recordSaveKey(const CallerContext& ctx, const std::string& key, int64_t invoiceId);

}  // namespace siq::editor
