#pragma once
// Item lines of a special invoice (losSIQuotationDetail), written from the editor's item list.
// Sold lines keep idratetype at its default 0; returned lines carry idratetype 1. Each writer
// replaces only its own kind of line, so a re-save never touches the other kind.
#include <cstdint>
#include <memory>
#include <string>

namespace siq {
struct CallerContext;
}
namespace siq::ado {
class Recordset;
}
namespace siq::forms {
class ListView;
}

namespace siq::editor {

// One sold line per line of lvwBillItems not marked returned, in list order, in one batch. An
// existing document first loses its sold lines.
void writeSoldLines(const CallerContext& ctx, int64_t invoiceId, bool existingDocument,
                    const forms::ListView& lvwBillItems);

// One returned line per line of lvwBillItems marked returned (column 14 = 1), in one batch,
// after the document's earlier returned lines are deleted.
void writeReturnedLines(const CallerContext& ctx, int64_t invoiceId,
                        const forms::ListView& lvwBillItems);

// The lines of the shop's invoice with that number (typed by a person), ordered by item.
std::shared_ptr<ado::Recordset> invoiceLinesByNumber(const CallerContext& ctx,
                                                     const std::string& invoiceNo);

}  // namespace siq::editor
