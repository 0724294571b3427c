/*
 * Builds the same text documentVersion gives for a document while the register fills the editor.
 * The constructor reads the charges' part and the finished flag up front. addHeader and addLine
 * turn the rows being loaded into text. opened joins them with the part ends, in header, lines,
 * charges order.
 */
#include "editor/loaded_version.h"

#include <algorithm>

#include "editor/save_rechecks_internal.h"
#include "platform/ado/field.h"
#include "platform/ado/recordset.h"

namespace siq::editor {

LoadedVersion::LoadedVersion(const CallerContext& ctx, int64_t invoiceId)
    : invoiceId_(invoiceId),
      finished_(headerState(ctx, invoiceId).finished),
      charges_(versionPart(ctx, invoiceId, VersionPart::Charges)) {}

void LoadedVersion::addHeader(ado::Recordset& row) {
    appendVersionRow(header_, row);
}

void LoadedVersion::addLine(ado::Recordset& rows, std::span<const StoredCell> row) {
    // The column index of idDetailId is looked up once per recordset; a different recordset makes
    // it look again.
    if (rows_ != &rows) {
        rows_ = &rows;
        detailId_ = static_cast<size_t>(rows.Fields("idDetailId").index());
    }
    std::string texts;
    // lines of one document are of much the same length
    if (!lines_.empty()) texts.reserve(lines_.back().second.size());
    appendVersionRow(texts, row);
    lines_.emplace_back(storedValue(row[detailId_]).toDouble(), std::move(texts));
}

OpenedVersion LoadedVersion::opened() const {
    std::vector<const std::pair<double, std::string>*> ordered;
    ordered.reserve(lines_.size());
    for (const auto& line : lines_) ordered.push_back(&line);
    // Sorted by detail id to match the lines' part, which versionPart reads ordered by idDetailId;
    // the sort is stable, so equal ids keep the order they came in.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->first < b->first; });
    // One buffer of the final size: the lines of a long document make a large text.
    size_t size = header_.size() + 2 + charges_.size();
    for (const auto* line : ordered) size += line->second.size();
    std::string text;
    text.reserve(size);
    text += header_;
    // header_ holds only the row, so its part end is added here; charges_ came from versionPart
    // and already ends with one.
    text += kVersionPartEnd;
    for (const auto* line : ordered) text += line->second;
    text += kVersionPartEnd;
    text += charges_;
    return {invoiceId_, std::move(text), finished_};
}

}  // namespace siq::editor
