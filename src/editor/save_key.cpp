/*
 * Makes and looks up per-save keys. SaveKeeper decides whether an OK reuses the last key, and
 * newSaveKey draws a fresh one. Inside the save's transaction, documentSavedUnder tells whether
 * the key already stored a document, and recordSaveKey stores it. ensureSaveKeyTable creates the
 * table beforehand on a database that lacks it.
 */
#include "editor/save_key.h"

#include <random>

#include "common/caller_context.h"
#include "common/hex_text.h"
#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/automation/error.h"

namespace siq::editor {

namespace {

constexpr const char* kTable = "losSaveKey";

// As in db/schema.sql.
constexpr const char* kCreateTable =
    "CREATE TABLE losSaveKey (skShopId INTEGER NOT NULL, skKey VARCHAR(32) NOT NULL, "
    "skInvoiceId INTEGER NOT NULL, skSavedTime DATETIME, PRIMARY KEY (skShopId, skKey))";

}  // namespace

const std::string& SaveKeeper::keyFor(const std::function<std::string()>& documentNow) {
    // documentNow is called only while a key is kept; a kept key whose document has since changed
    // is dropped for a new one, as is any key when none is kept.
    if (!kept_ || documentNow() != document_) {
        forget();
        key_ = newSaveKey();
    }
    return key_;
}

std::string newSaveKey() {
    std::random_device random;
    std::string bytes;
    for (int word = 0; word < 4; ++word) {
        const uint32_t bits = random();
        // Each 32-bit draw gives four bytes, highest first; four draws give the 16 bytes that
        // hexText turns into the key.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(bits >> shift);
    }
    return hexText(bytes);
}

void ensureSaveKeyTable(ado::Connection& conn) {
    if (conn.schema().tableColumns(kTable)) return;
    try {
        conn.Execute(kCreateTable);
    } catch (const AutomationError&) {
        // A failed creation is ignored when the table now exists, as when another till made it at
        // the same moment.
        if (!conn.schema().tableColumns(kTable)) throw;
    }
}

// Both statements are plain SQL both databases read alike, prepared once per connection and
// bound per save: a key spelled into the text made every save compile them anew.
std::optional<SavedDocument> documentSavedUnder(const CallerContext& ctx, const std::string& key) {
    static const std::string kLookup =
        "select k.skInvoiceId, h.ihInvoiceNo from losSaveKey k left join losSIQuotationHeader h "
        "on h.ihShopId = k.skShopId and h.ihInvoiceId = k.skInvoiceId "
        "where k.skShopId = ? and k.skKey = ?";
    auto st = ctx.adocon->prepareNative(kLookup, kLookup);
    st->bind(1, Variant(ctx.intShopID));
    st->bind(2, Variant(key));
    if (!st->step()) return std::nullopt;
    SavedDocument saved;
    saved.invoiceId = st->value(0, ado::ColumnKind::Plain).toInt();
    const Variant number = st->value(1, ado::ColumnKind::Plain);
    // The left join keeps the key's row when the header is gone; the number then reads Null and
    // invoiceNo stays empty.
    if (!number.isNull()) saved.invoiceNo = number.toString();
    return saved;
}

void recordSaveKey(const CallerContext& ctx, const std::string& key, int64_t invoiceId) {
    static const std::string kInsert =
        "insert into losSaveKey (skShopId, skKey, skInvoiceId, skSavedTime) "
        "values (?, ?, ?, sqlserver_getdate())";
    auto st = ctx.adocon->prepareNative(kInsert, kInsert);
    st->bind(1, Variant(ctx.intShopID));
    st->bind(2, Variant(key));
    st->bind(3, Variant(static_cast<long long>(invoiceId)));
    st->step();
}

}  // namespace siq::editor
