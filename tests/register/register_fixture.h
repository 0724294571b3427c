#pragma once
// The demo workspace fixture under the register's name, and a bare grid form.
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "support/demo_workspace.h"

namespace siq::testing {

struct GridForm : forms::Form {
    GridForm() : Form("GridForm") {}
    forms::FlexGrid grid{*this, "flexMaster"};
};

class RegisterTest : public DemoWorkspaceTest {
  protected:
    RegisterTest() : DemoWorkspaceTest("register") {}
};

}  // namespace siq::testing
