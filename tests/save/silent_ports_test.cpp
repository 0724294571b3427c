// Ports nobody reads (pipes without a reader) for the cash drawer and the bill printer: OK
// tells the clerk which port did not answer, once the time limit has passed, and the document
// is stored once; the drawer neither holds the save up nor undoes it, and a bill that cannot
// be printed after the commit leaves the document saved and the editor closed.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "save/save_fixture.h"

namespace siq::testing {
namespace {

class SilentPortsTest : public SaveTest {
  protected:
    void useSetting(const std::string& key, const std::string& value) {
        std::ifstream in(folder / "ShopSetting.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        writeFile("ShopSetting.txt",
                  std::regex_replace(text.str(), std::regex("(^|\n)" + key + " :=[^\r\n]*"),
                                     "$1" + key + " :=" + value));
    }

    std::string boxesSaying(const std::string& fragment) const {
        std::string said;
        for (const auto& box : host.boxes())
            if (box.text.find(fragment) != std::string::npos) said += box.text + "\n";
        return said;
    }
};

TEST_F(SilentPortsTest, APortNobodyReadsIsNamedAndTheDocumentIsSavedOnce) {
    std::ofstream(folder / "siq.conf", std::ios::app) << "\nPortTimeLimit=0.2\n";
    for (const char* pipe : {"drawer.pipe", "bill.pipe"})
        ASSERT_EQ(::mkfifo((folder / pipe).c_str(), 0600), 0);
    useSetting("cashdrawer", "1");
    useSetting("cashdrawerport", "drawer.pipe");
    useSetting("port", "bill.pipe");
    useSetting("defaultprint", "1");
    useSetting("printtoscreen", "0");
    auto& form = openEditor();
    fillDocument(form, "PIPE-1");

    form.cmdOk_Click();

    EXPECT_NE(boxesSaying("CashDrawerCheck").find("drawer.pipe' did not answer within 0.2"),
              std::string::npos)
        << boxesSaying("");
    EXPECT_NE(boxesSaying("PrintBill").find("bill.pipe' did not answer within 0.2"),
              std::string::npos)
        << boxesSaying("");
    EXPECT_EQ(forms::findLoaded("frmINV"), nullptr);
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihReferenceNo='PIPE-1'"), "1");
    EXPECT_EQ(brokenDocuments(), 0);
}

}  // namespace
}  // namespace siq::testing
