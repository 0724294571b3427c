#pragma once
// The writers of a return after despatch ("RA"), run by the editor's save inside its one
// transaction. Each replaces the document's rows of its kind (delete, then insert), so a save
// repeated writes no duplicates. They raise the database's errors: the save rolls back.
#include <cstdint>

namespace siq {
struct CallerContext;
}
namespace siq::forms {
class FlexGrid;
class ListView;
}  // namespace siq::forms
namespace siq::editor {
class ReturnDocument;
}

namespace siq::returns {

// The returned lines (column 14 = 1) of the item list as idratetype 1 lines of the document,
// after its earlier returned lines are deleted; a finished document then updates the stock.
void UpdateReturnDetail(const CallerContext& ctx, int64_t documentId,
                        const forms::ListView& lvwBillItems, bool transFinished);

// spUpdateShopStockSplInvRet (document id, shop, "f").
void UpdateStock(const CallerContext& ctx, int64_t documentId);

// One losexpiryarrivalDetails row per data row of flxexpiry (detail id = grid row).
void SaveReturnExpiries(const CallerContext& ctx, int64_t documentId,
                        const forms::FlexGrid& flxexpiry);

// One losLocationArrivalDetails row per data row of flxLocations (detail id = grid row).
void SaveReturnLocations(const CallerContext& ctx, int64_t documentId,
                         const forms::FlexGrid& flxLocations);

// The save steps of an "RA" document, in order: the returned lines (and the stock update
// when finished), the expiry arrivals when flxexpiry has a data row, the location arrivals
// when the shop keeps stock by location and flxLocations has a data row. A grid without data
// rows leaves the document's arrival rows of that kind untouched.
void SaveReturnAfterDespatch(const CallerContext& ctx, editor::ReturnDocument& ed,
                             int64_t documentId);

}  // namespace siq::returns
