// The register as a screen: loading, rights, the failed fill of another invoice type.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/forms/form_catalog.h"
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
