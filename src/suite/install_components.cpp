/*
 * Registers the six suite component classes in the class catalog under their ProgIDs, so
 * CreateObject can build each one by name.
 */
#include "suite/install_components.h"

#include <memory>

#include "platform/automation/class_catalog.h"
#include "suite/cls_common_db.h"
#include "suite/cls_common_gen.h"
#include "suite/cls_formcolor.h"
#include "suite/cls_master_grid_setting.h"
#include "suite/cls_user_auditing.h"
#include "suite/error_details.h"

namespace siq::suite {

namespace {

template <class T>
void add() {
    // The factory makes a new shared instance on each creation; the second field is given as an
    // empty string.
    ClassCatalog::instance().add({T::kProgId, "", [] { return std::make_shared<T>(); }});
}

}  // namespace

void installSuiteComponents() {
    add<ClsCommonDB>();
    add<ClsCommonGen>();
    add<ErrorDetails>();
    add<ClsFormcolor>();
    add<ClsUserAuditing>();
    add<ClsMasterGridSetting>();
}

}  // namespace siq::suite
