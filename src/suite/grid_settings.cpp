/*
 * Forwards the loading and saving of a grid's stored settings to a late-bound clsMasterGridSetting
 * object, keyed by user and company.
 */
#include "suite/grid_settings.h"

#include "platform/ado/connection.h"
#include "platform/forms/control.h"

namespace siq::suite {

GridSettings::GridSettings() : object_(CreateObject("MasterGridSetting.clsMasterGridSetting")) {}
GridSettings::GridSettings(std::shared_ptr<Dispatch> object) : object_(std::move(object)) {}

bool GridSettings::apply(int16_t user, int16_t company, forms::Control& grid,
                         const std::shared_ptr<ado::Connection>& conn) {
    // The 16-bit ids are widened to int for the call, a null connection is sent as Empty, and the
    // component's result becomes the returned bool.
    return object_
        ->callv("fnGridSettings", static_cast<int>(user), static_cast<int>(company), grid.object(),
                conn ? Variant(conn) : Variant())
        .toBool();
}

void GridSettings::save(int16_t user, int16_t company, forms::Control& grid,
                        const std::shared_ptr<ado::Connection>& conn) {
    object_->callv("SaveGridSettings", static_cast<int>(user), static_cast<int>(company),
                   grid.object(), conn ? Variant(conn) : Variant());
}

}  // namespace siq::suite
