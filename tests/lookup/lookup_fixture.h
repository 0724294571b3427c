#pragma once
// The demo workspace fixture with FrmFetch loaded and shown for shop 1 (or another shop).
#include <set>
#include <string>

#include "lookup/FrmFetch.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/input.h"
#include "support/demo_workspace.h"

namespace siq::testing {

class LookupTest : public DemoWorkspaceTest {
  protected:
    LookupTest() : DemoWorkspaceTest("lookup") {}

    // The lookup as item entry leaves it: loaded and shown (activated).
    lookup::FrmFetch& openLookup(int shop = 1) {
        callerContext().intShopID = shop;
        auto& form = forms::get<lookup::FrmFetch>();
        form.Show();
        return form;
    }

    // Picks the filter field, types the text and presses Enter, as a person does.
    static void filter(lookup::FrmFetch& form, const std::string& field, const std::string& text) {
        if (!field.empty()) forms::input::pick(form.cboFetch, field);
        forms::input::type(form.txtFetch, text);
        forms::input::key(form.txtFetch, 13);
    }

    // The item ids in the grid, one per row.
    static std::multiset<std::string> listedItems(const lookup::FrmFetch& form) {
        std::multiset<std::string> ids;
        for (int r = 1; r < form.flexMaster.Rows(); ++r)
            if (!form.flexMaster.TextMatrix(r, 0).empty())
                ids.insert(form.flexMaster.TextMatrix(r, 0));
        return ids;
    }
};

}  // namespace siq::testing
