// Choosing hands the item to item entry; the editor and item entry are stood in for by two
// small forms showing the faces the lookup reaches them through.
#include "editor/line_entry_host.h"
#include "lookup_fixture.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"

namespace siq::testing {
namespace {

// Stands in for the editor through DocumentItemLines, answering with its own list view and line
// mode. addLine numbers each line by the list's count plus one, so lines are 1-based, and puts the
// item id in column 10, where the refusal cases expect the lookup to find it.
struct EditorStandIn : forms::Form, editor::DocumentItemLines {
    EditorStandIn() : Form("frmINV") {}
    forms::ListView& itemLines() override { return lvwBillItems; }
    forms::ListItem* selectedItemLine() override { return lvwBillItems.SelectedItem(); }
    const std::string& lineMode() const override { return strLineMode; }
    void addLine(const std::string& itemId) {
        auto& line =
            lvwBillItems.ListItems.Add(-1, "", std::to_string(lvwBillItems.ListItems.Count() + 1));
        line.setColumn(10, itemId);
    }
    std::string strLineMode = "N";
    forms::ListView lvwBillItems{*this, "lvwBillItems"};
};

// Stands in for item entry. takeBarcode sets the barcode box and then records the box's text, so
// looked_up shows each barcode exactly as it arrived. acceptLines does nothing.
struct ItemEntryStandIn : forms::Form, editor::ItemEntryScreen {
    ItemEntryStandIn() : Form("frmPopupItem") {}
    void acceptLines(bool) override {}
    void takeBarcode(const std::string& barcode) override {
        txtBarcode.setText(barcode);
        looked_up.push_back(txtBarcode.Text());
    }
    forms::TextBox txtBarcode{*this, "txtBarcode"};
    std::vector<std::string> looked_up;
};

class ChooseTest : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        editor = &forms::get<EditorStandIn>();
        entry = &forms::get<ItemEntryStandIn>();
    }

    // The lookup listing the item's packings, the given one selected.
    lookup::FrmFetch& lookupOn(const std::string& code, int packingRow = 1) {
        // packingRow defaults to 1, the first row under the header.
        auto& form = openLookup(1);
        filter(form, "ItemCode", code);
        forms::input::row(form.flexMaster, packingRow);
        return form;
    }

    EditorStandIn* editor = nullptr;
    ItemEntryStandIn* entry = nullptr;
};

TEST_F(ChooseTest, ChosenPackingGoesToItemEntryAsItsBarcodeAndTheLookupCloses) {
    // Ok, Enter and double-click all choose.
    const std::function<void(lookup::FrmFetch&)> ways[] = {
        [](auto& f) { forms::input::click(f.cmdOk); },
        [](auto& f) { forms::input::key(f.flexMaster, 13); },
        [](auto& f) { forms::input::dblClick(f.flexMaster); },
    };
    // Choosing closes the lookup, so each way reopens it. The packing type id is read from column
    // 6 before choosing, and then looks up the barcode item entry must receive.
    for (const auto& choose : ways) {
        entry->looked_up.clear();
        auto& form = lookupOn("GR008");
        const std::string packing = form.flexMaster.TextMatrix(1, 6);
        choose(form);
        EXPECT_EQ(forms::findLoaded("FrmFetch"), nullptr);
        const std::string barcode = first(
            "select PackingBarcode from aItemPackingDetail where ItemId = 8 and PackingTypeId = " +
            packing);
        EXPECT_EQ(entry->looked_up, std::vector<std::string>{barcode});
        EXPECT_EQ(entry->txtBarcode.Text(), barcode);
    }
    // No way of choosing raises a message box.
    EXPECT_TRUE(host.boxes().empty());
}

TEST_F(ChooseTest, AnItemAlreadyOnTheDocumentIsRefusedAndTheLookupStaysOpen) {
    const struct {
        const char* mode;
        std::vector<std::string> lines;
        int selected;  // 1-based line the editor has selected
        bool refused;
    } cases[] = {
        {"N", {"1", "8"}, 1, true},   // a new line: any line with the item
        {"N", {"1", "2"}, 1, false},  // the item is not on the document
        {"E", {"8", "1"}, 1, false},  // the edited line itself is the item
        {"E", {"8", "1"}, 2, true},   // another line has it
    };
    for (const auto& c : cases) {
        // Each case resets the lines, the line mode, item entry and the message boxes, so
        // lastMessage and boxes() reflect only this case.
        editor->lvwBillItems.ListItems.Clear();
        for (const auto& id : c.lines) editor->addLine(id);
        editor->lvwBillItems.setSelectedItem(&editor->lvwBillItems.ListItems.Item(c.selected));
        editor->strLineMode = c.mode;
        entry->looked_up.clear();
        entry->txtBarcode.setText("");
        host.clearBoxes();

        auto& form = lookupOn("GR008");
        forms::input::click(form.cmdOk);
        if (c.refused) {
            ASSERT_EQ(lastMessage(), "Item already exists") << c.mode << c.selected << errorLog();
            EXPECT_EQ(host.boxes().back().title, "Special Invoice");
            EXPECT_NE(forms::findLoaded("FrmFetch"), nullptr);
            EXPECT_TRUE(entry->looked_up.empty());
            EXPECT_EQ(entry->txtBarcode.Text(), "");
            // A refusal leaves the lookup open. It is unloaded here so the next case starts from a
            // freshly opened one.
            forms::unload(form);
        } else {
            EXPECT_TRUE(host.boxes().empty()) << c.mode << c.selected;
            EXPECT_EQ(forms::findLoaded("FrmFetch"), nullptr);
            EXPECT_EQ(entry->looked_up.size(), 1u);
        }
        // In every case the document keeps the same number of lines; choosing from the lookup
        // never adds a line to it.
        EXPECT_EQ(editor->lvwBillItems.ListItems.Count(), static_cast<int>(c.lines.size()));
    }
}

TEST_F(ChooseTest, AnEmptyRowChoosesNothingAndCloseHandsNothingBack) {
    // A code that matches nothing leaves only the empty row. Ok on that row keeps the lookup open,
    // and Close shuts it without handing anything to item entry.
    auto& form = lookupOn("NOSUCHCODE");
    forms::input::click(form.cmdOk);
    EXPECT_NE(forms::findLoaded("FrmFetch"), nullptr);
    forms::input::click(form.CmdClose);
    EXPECT_EQ(forms::findLoaded("FrmFetch"), nullptr);
    EXPECT_TRUE(entry->looked_up.empty());
    EXPECT_TRUE(host.boxes().empty());
}

}  // namespace
}  // namespace siq::testing
