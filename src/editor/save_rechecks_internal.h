#pragma once
// The stored header state the save's rechecks read (save_rechecks.cpp, return_rechecks.cpp).
#include <cstdint>
#include <span>
#include <string>

#include "editor/stored_cells.h"
#include "platform/automation/variant.h"

namespace siq {
struct CallerContext;
}
namespace siq::ado {
class Recordset;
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

// documentVersion is its header's rows, then its lines' in detail-id order, then its charges':
// each row's texts from appendVersionRow, each part ended by kVersionPartEnd.
enum class VersionPart { Header, Lines, Charges };
constexpr char kVersionPartEnd = '\x1d';
constexpr char kVersionRowEnd = '\x1e';
std::string versionPart(const CallerContext& ctx, int64_t invoiceId, VersionPart part);
// Appends the texts of the row at the recordset's position.
void appendVersionRow(std::string& out, ado::Recordset& row);
// The same texts from the row's cells, in column order, already read.
void appendVersionRow(std::string& out, std::span<const StoredCell> row);

}  // namespace siq::editor
