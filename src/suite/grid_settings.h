#pragma once
// The typed handle on MasterGridSetting.clsMasterGridSetting; calls go through late binding.
#include <cstdint>
#include <memory>

#include "platform/automation/dispatch.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class Control;
}

namespace siq::suite {

class GridSettings {
  public:
    GridSettings();
    explicit GridSettings(std::shared_ptr<Dispatch> object);

    // grid: a FlexGrid or a ListView. True when stored widths were applied.
    bool apply(int16_t user, int16_t company, forms::Control& grid,
               const std::shared_ptr<ado::Connection>& conn);
    void save(int16_t user, int16_t company, forms::Control& grid,
              const std::shared_ptr<ado::Connection>& conn);

  private:
    std::shared_ptr<Dispatch> object_;
};

}  // namespace siq::suite
