#pragma once
// The editor fixture with the return path installed, for the return kinds.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "editor/editor_fixture.h"
#include "returns/return_path.h"

namespace siq::testing {

class ReturnsTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        returns::installReturnPath();
        // No drawer and no print question: the save runs to its end.
        setSetting("cashdrawer", "0");
        setSetting("defaultprint", "0");
    }

    void setSetting(const std::string& key, const std::string& value) {
        std::ifstream in(folder / "ShopSetting.txt");
        std::stringstream text;
        text << in.rdbuf();
        const std::string changed = std::regex_replace(
            text.str(), std::regex("(^|\n)" + key + " :=[^\r\n]*"), "$1" + key + " :=" + value);
        writeFile("ShopSetting.txt", changed);
    }

    // The fields of the first row, blank-separated ("NULL" for a null, "EMPTY" for no row).
    std::string rowOf(const std::string& sql) {
        auto rs = conn->Execute(sql);
        if (rs->Eof()) return "EMPTY";
        std::string out;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const Variant v = rs->Fields(i).Value();
            out += (i ? " " : "") + (v.isNull() ? std::string("NULL") : v.toString());
        }
        return out;
    }

    editor::frmINV& openReturn(const std::string& kind) {
        setCaller(1, kind);
        return openEditor();
    }

    static void lookUp(editor::frmINV& ed, const std::string& number) {
        ed.txtReturnNo.setText(number);
        int key = 13;
        ed.txtReturnNo.KeyPress(key);
    }

    // The OK action, answering No to the print question.
    void save(editor::frmINV& ed) {
        host.queueAnswer("Do you want to print bill ?", forms::vbNo);
        ed.cmdOk_Click();
    }

    // A returned line as the return entry screen writes it.
    static void addReturnedLine(editor::frmINV& ed, int item, int packing, int unit,
                                const std::string& packs, const std::string& base,
                                const std::string& amount, int invoice, int godown) {
        addLine(ed, {{5, packs},
                     {7, base},
                     {9, "(" + amount + ")"},
                     {10, std::to_string(item)},
                     {11, std::to_string(packing)},
                     {12, std::to_string(unit)},
                     {13, "1"},
                     {14, "1"},
                     {17, std::to_string(godown)},
                     {18, std::to_string(invoice)},
                     {23, "0.000"}});
    }
};

}  // namespace siq::testing
