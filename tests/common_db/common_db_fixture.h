#pragma once
// The demo fixture with the database alone in the application folder.
#include "support/demo_workspace.h"

namespace siq::testing {

class CommonDbTest : public DemoWorkspaceTest {
  protected:
    CommonDbTest() : DemoWorkspaceTest("common-db", Contents::databaseOnly) {}
};

}  // namespace siq::testing
