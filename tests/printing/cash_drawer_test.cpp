/*
 * Checks that CashDrawerCheck writes the drawer command to the trimmed port name only when
 * cashdrawer is exactly "1", and that a port that cannot be opened is logged and the form's
 * pointer is set back to the default.
 */
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/form_catalog.h"
#include "printing/text_bill.h"
#include "printing_fixture.h"

namespace siq::testing {
namespace {

using CashDrawerTest = PrintingTest;

TEST_F(CashDrawerTest, OpensTheDrawerThroughItsPortOnlyWhenTheShopUsesOne) {
    forms::Form drawerUser("frmINV");
    setting("cashdrawer", "1");
    setting("cashdrawerport", " Drawer.Port ");  // trimmed, letter case kept
    printing::CashDrawerCheck(drawerUser);
    // The port is a file in the workspace folder; it receives the command followed by CR LF.
    EXPECT_EQ(readOutput("Drawer.Port"), "QKKL\r\n");
    EXPECT_EQ(errorLog(), "");

    // The file is removed so that any later write through the port would show up.
    std::filesystem::remove(folder / "Drawer.Port");
    // "2" and "yes" count as off, just as "0" does.
    for (const char* off : {"0", "2", "yes"}) {
        setting("cashdrawer", off);
        printing::CashDrawerCheck(drawerUser);
        EXPECT_FALSE(std::filesystem::exists(folder / "Drawer.Port")) << off;
    }
    EXPECT_EQ(errorLog(), "");
}

TEST_F(CashDrawerTest, APortThatCannotBeOpenedIsLoggedAndThePointerRestored) {
    // A folder carrying the port's name makes opening the port as a file fail.
    std::filesystem::create_directories(folder / "drawer");
    setting("cashdrawer", "1");
    setting("cashdrawerport", "drawer");
    forms::Form& editor = forms::adopt(std::make_shared<forms::Form>("frmINV"));
    // The pointer is set to an hourglass first, so the reset to the default after the failure can
    // be seen.
    editor.setMousePointer(forms::vbHourglass);
    printing::CashDrawerCheck(editor);
    EXPECT_EQ(editor.MousePointer(), forms::vbDefault);
    EXPECT_NE(errorLog().find("CashDrawerCheck"), std::string::npos);
    EXPECT_NE(errorLog().find("Path/File access error"), std::string::npos);
}

}  // namespace
}  // namespace siq::testing
