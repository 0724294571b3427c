#include "editor/save_key.h"

#include <random>

#include "common/caller_context.h"
#include "common/hex_text.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"

namespace siq::editor {

namespace {

constexpr const char* kTable = "losSaveKey";

// As in db/schema.sql.
constexpr const char* kCreateTable =
    "CREATE TABLE losSaveKey (skShopId INTEGER NOT NULL, skKey VARCHAR(32) NOT NULL, "
    "skInvoiceId INTEGER NOT NULL, skSavedTime DATETIME, PRIMARY KEY (skShopId, skKey))";

}  // namespace

const std::string& SaveKeeper::keyFor(const std::string& document) {
    if (key_.empty() || document != document_) {
        key_ = newSaveKey();
        document_ = document;
    }
    return key_;
}

std::string newSaveKey() {
    std::random_device random;
    std::string bytes;
    for (int word = 0; word < 4; ++word) {
        const uint32_t bits = random();
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(bits >> shift);
    }
    return hexText(bytes);
}

void ensureSaveKeyTable(ado::Connection& conn) {
    if (conn.schema().tableColumns(kTable)) return;
    try {
        conn.Execute(kCreateTable);
    } catch (const AutomationError&) {
        if (!conn.schema().tableColumns(kTable)) throw;
    }
}

std::optional<SavedDocument> documentSavedUnder(const CallerContext& ctx, const std::string& key) {
    const std::string shop = ado::sqlNumber(ctx.intShopID);
    auto rs = ctx.adocon->Execute(
        "select k.skInvoiceId, h.ihInvoiceNo from losSaveKey k left join losSIQuotationHeader h "
        "on h.ihShopId = k.skShopId and h.ihInvoiceId = k.skInvoiceId where k.skShopId = " +
        shop + " and k.skKey = " + ado::sqlText(key));
    if (rs->Eof()) return std::nullopt;
    SavedDocument saved;
    saved.invoiceId = rs->Fields(0).Value().toInt();
    const Variant number = rs->Fields(1).Value();
    if (!number.isNull()) saved.invoiceNo = number.toString();
    return saved;
}

void recordSaveKey(const CallerContext& ctx, const std::string& key, int64_t invoiceId) {
    ctx.adocon->Execute(
        "insert into losSaveKey (skShopId, skKey, skInvoiceId, skSavedTime) "
        "values (" +
        ado::sqlNumber(ctx.intShopID) + ", " + ado::sqlText(key) + ", " +
        ado::sqlNumber(invoiceId) + ", getdate())");
}

}  // namespace siq::editor
