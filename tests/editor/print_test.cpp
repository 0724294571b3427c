// The editor's printing: the preview of a returned invoice and F12's cash drawer.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor_fixture.h"
#include "platform/forms/constants.h"
#include "platform/forms/input.h"

namespace siq::testing {
namespace {

class EditorPrintTest : public EditorTest {
  protected:
    std::string read(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(EditorPrintTest, PreviewAsksForTheReturnNumberUntilADocumentIsLoaded) {
    setCaller(1, "RB");  // a return kind: the return number box is up
    auto& form = openEditor();
    form.lngReturnedInvoiceID = 0;
    form.cmdpreview_Click();
    EXPECT_EQ(lastMessage(), "Enter Return No.");
    EXPECT_TRUE(host.previews().empty());

    form.lngReturnedInvoiceID = 1;  // SQ1 of shop 1, loaded through its number
    host.clearBoxes();
    form.cmdpreview_Click();
    EXPECT_EQ(lastMessage(), "(none)");
    ASSERT_EQ(host.previews().size(), 1u);
    EXPECT_EQ(host.previews()[0].title, "Special Invoice");
    EXPECT_NE(read("preview.txt").find("Island Traders"), std::string::npos);
    EXPECT_EQ(forms::screenPointer(), forms::vbDefault);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(EditorPrintTest, F12OpensTheCashDrawer) {
    auto& form = openEditor();
    forms::input::key(form.txtRemark, forms::vbKeyF12);
    EXPECT_EQ(read("COM1"), "QKKL\r\n");  // the demo's drawer port, in the application folder
}

}  // namespace
}  // namespace siq::testing
