#pragma once
// The version of a document as the register loads it into the editor, without reading its
// header or lines twice: the charges' part is read before anything is loaded, the header's and
// the lines' parts are taken from the very rows the editor is filled from. For an unchanged
// document it equals documentVersion; a change after a part was read makes the save refuse, as when
// the whole version was read first. The lines must be the first read of the document's lines.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editor/save_rechecks.h"
#include "editor/stored_cells.h"
#include "platform/automation/variant.h"

namespace siq {
struct CallerContext;
}
namespace siq::ado {
class Field;
class Recordset;
}  // namespace siq::ado

namespace siq::editor {

class LoadedVersion {
  public:
    // Reads the charges' part and whether the document is finished.
    LoadedVersion(const CallerContext& ctx, int64_t invoiceId);
    // Takes the header row (every column of losSIQuotationHeader) at the recordset's position;
    // before the lines are read. A document without one has an empty header part.
    void addHeader(ado::Recordset& row);
    // Takes the detail row (every column of losSIQuotationDetail, in the recordset's order) from
    // the cells already read at the recordset's position; rows may come in any order.
    void addLine(ado::Recordset& rows, std::span<const StoredCell> row);
    // The version of what was taken; the lines' part in detail-id order.
    OpenedVersion opened() const;

  private:
    int64_t invoiceId_;
    bool finished_;
    std::string header_, charges_;
    std::vector<std::pair<double, std::string>> lines_;  // detail id, the row's texts
    const ado::Recordset* rows_ = nullptr;
    size_t detailId_ = 0;
};

}  // namespace siq::editor
