// The register as a screen: loading, rights, the failed fill of another invoice type.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "demo/generator.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "register/FrmMaster.h"
#include "register_fixture.h"

namespace siq::testing {
namespace {

using reg::FrmMaster;

class FrmMasterTest : public RegisterTest {
  protected:
    void TearDown() override {
        forms::unloadAll();
        RegisterTest::TearDown();
    }
    std::string errorLog() {
        std::ifstream in(folder / "siq-error.log");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FrmMasterTest, LoadListsTheShopAndSetsTheContext) {
    auto& f = forms::get<FrmMaster>();
    EXPECT_EQ(f.flexMaster.Rows(), 7);
    EXPECT_EQ(f.FunctionRights(), "NEDUP");
    EXPECT_TRUE(f.cmdnew.Enabled());
    EXPECT_TRUE(f.mnurefresh.Enabled());
    EXPECT_TRUE(registerContext().objUserAuditing);
    EXPECT_TRUE(registerContext().objFormColor);
    EXPECT_TRUE(registerContext().blnEnableGST);
    EXPECT_TRUE(registerContext().blnActivateGST);
    EXPECT_FALSE(registerContext().blnAlias);
    EXPECT_EQ(forms::screenPointer(), forms::vbDefault);
    EXPECT_EQ(errorLog(), "");
}

// A host with a screen: it paints the register while the register loads.
struct PaintingHost : forms::HeadlessHost {
    bool PaintsWhileLoading(const forms::Form& form) const override { return form.loading(); }
    void PaintWhileLoading(forms::Form& form) override {
        ++paints;
        painted(static_cast<FrmMaster&>(form));
    }
    int paints = 0;
    std::function<void(FrmMaster&)> painted;
};

// Everything of the loaded register a person sees or sorts and searches on.
std::vector<std::string> layoutOf(const FrmMaster& f) {
    std::vector<std::string> seen;
    const auto& g = f.flexMaster;
    for (int c = 0; c < g.Cols(); ++c)
        seen.push_back(std::to_string(g.ColWidth(c)) + "/" + std::to_string(g.ColAlignment(c)));
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) seen.push_back(g.TextMatrix(r, c));
    for (int i = 0; i < f.cboSearch.ListCount(); ++i) seen.push_back(f.cboSearch.List(i));
    for (int i = 0; i < f.cboColNames.ListCount(); ++i) seen.push_back(f.cboColNames.List(i));
    seen.push_back(f.FunctionRights() + (f.cmdnew.Enabled() ? "+new" : "-new"));
    return seen;
}

TEST_F(FrmMasterTest, PaintedWhileLoadingItShowsTheFirstScreenfulAndEndsAsWithoutIt) {
    demo::generate(*conn, 3000, 1, 0, 1);
    conn->Execute("delete from sysGridSetting");  // the widths are the fitted ones
    // a longer text after the first screenful: the widths of the whole set differ
    conn->Execute("update losSIQuotationHeader set ihCustomerName = '" + std::string(60, 'x') +
                  "' where ihInvoiceId = (select max(ihInvoiceId) from losSIQuotationHeader)");
    const std::vector<std::string> plain = layoutOf(forms::get<FrmMaster>());
    const int rows = forms::get<FrmMaster>().flexMaster.Rows();
    forms::unloadAll();

    PaintingHost host;
    host.painted = [&](FrmMaster& f) {
        const auto& g = f.flexMaster;
        EXPECT_EQ(g.TextMatrix(0, 1), "Quotation No");
        EXPECT_EQ(g.ColAlignment(4), forms::flexAlignRightCenter);
        EXPECT_GT(g.ColWidth(3), g.ColWidth(1));  // fitted to the rows so far
        EXPECT_GT(g.Rows(), 64);
        EXPECT_LT(g.Rows(), rows);
        // nothing acts yet: no rights, no sort or search columns
        EXPECT_FALSE(f.cmdnew.Enabled());
        EXPECT_EQ(f.cboSearch.ListCount(), 0);
    };
    forms::HostScope scope(host);
    EXPECT_EQ(layoutOf(forms::get<FrmMaster>()), plain);
    EXPECT_EQ(host.paints, 1);
}

TEST_F(FrmMasterTest, AliasNamesTheScreen) {
    conn->Execute("update aPackageSettings set Alias = 1");
    auto& f = forms::get<FrmMaster>();
    EXPECT_EQ(f.Caption(), "Special Dispatch Quotation");
    EXPECT_EQ(registerContext().strAlias2, "Godown");
}

TEST_F(FrmMasterTest, OtherInvoiceTypeOpensEmptyAndLogsTheFill) {
    callerContext().strInvoiceType = "CA";
    auto& f = forms::get<FrmMaster>();
    EXPECT_EQ(f.flexMaster.Rows(), 2);
    EXPECT_EQ(f.cboSearch.ListCount(), 0);
    EXPECT_FALSE(f.cmdnew.Enabled());
    EXPECT_FALSE(f.Cmdprev.Enabled());
    EXPECT_NE(errorLog().find("Form_Load "), std::string::npos);
    EXPECT_EQ(forms::screenPointer(), forms::vbDefault);
    // the editor's update has no list to narrow: logged, nothing changes
    f.UpdateRegisterRow("ihInvoiceId=2", "2");
    EXPECT_EQ(f.flexMaster.Rows(), 2);
    EXPECT_NE(errorLog().find("UpdateRegisterRow"), std::string::npos);
}

TEST_F(FrmMasterTest, EnterAndDoubleClickNeedTheEditRight) {
    auto& f = forms::get<FrmMaster>();
    int edits = 0;
    f.CmdEdit.Click = [&] { ++edits; };
    forms::input::key(f.flexMaster, forms::vbKeyReturn);
    forms::input::key(f.flexMaster, forms::vbKeyReturn);
    EXPECT_EQ(edits, 2);  // one per press: the key is released in between
    int keyCode = forms::vbKeyReturn;
    f.flexMaster.raiseKeyDown(keyCode, 0);
    f.flexMaster.raiseKeyDown(keyCode, 0);  // held down: no second edit
    EXPECT_EQ(edits, 3);
    f.flexMaster.raiseKeyUp(keyCode, 0);
    f.CmdEdit.setEnabled(false);
    f.flexMaster.raiseKeyDown(keyCode, 0);
    f.flexMaster.raiseDblClick();
    EXPECT_EQ(edits, 3);
}

TEST_F(FrmMasterTest, SelectionColourFollowsTheRowOrTurnsCyan) {
    auto& f = forms::get<FrmMaster>();
    f.MarkRegisterRow("3");
    f.flexMaster.setRow(3);
    f.ApplySelectionColour();
    EXPECT_EQ(f.flexMaster.BackColorSel(), 255);
    f.flexMaster.setRowSel(5);
    EXPECT_EQ(f.flexMaster.BackColorSel(), 0xFFFF00);
}

}  // namespace
}  // namespace siq::testing
