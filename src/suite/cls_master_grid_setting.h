#pragma once
// The component (ProgID, late-bound members); screens call it through its proxy grid_settings.h.
// MasterGridSetting.clsMasterGridSetting: per-user column widths of a grid, kept in
// sysGridSetting under the user, the company and "<form name>.<grid name>", one row per
// column (0-based; for a list view column c is its header c + 1).
//
// fnGridSettings (user, company, grid, connection) applies the stored widths when there are
// any and leaves the layout as it is otherwise; SaveGridSettings (same arguments) replaces the
// stored widths with the grid's current ones (columns of a flex grid still at the default
// width are not stored). Both hand the connection back unchanged.
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class Control;
}

namespace siq::suite {

class ClsMasterGridSetting : public DispatchObject {
  public:
    static constexpr const char* kProgId = "MasterGridSetting.clsMasterGridSetting";

    ClsMasterGridSetting();

    // Number of columns whose width was applied.
    static int applyWidths(const std::shared_ptr<ado::Connection>& conn, int user, int company,
                           forms::Control& grid);
    static void saveWidths(const std::shared_ptr<ado::Connection>& conn, int user, int company,
                           forms::Control& grid);

    static std::string gridKey(const forms::Control& grid);
};

}  // namespace siq::suite
