#pragma once
// The list of a combo box or list box: entries with their item data, one selected entry.
// Setting ListIndex (also through setText on a drop-down list, or selectByItemData) raises
// Click. AddItem, RemoveItem and Clear raise nothing.
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace siq::forms {

class ListControl : public Control {
  public:
    ListControl(Form& form, std::string name, std::string kind);

    // index -1 appends (or, when Sorted, inserts in text order, ignoring case).
    void AddItem(std::string text, int index = -1);
    void RemoveItem(int index);  // error 5 when out of range
    void Clear();                // ListIndex becomes -1
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;  // "" out of range, as the original
    void setList(int index, std::string text);
    long ItemData(int index) const;  // error 381 out of range
    void setItemData(int index, long data);
    int NewIndex() const { return newIndex_; }  // index of the last added entry, -1 when none
    int ListIndex() const { return listIndex_; }
    // The item data of the selected entry; 0 when none is selected.
    long selectedData() const { return listIndex_ < 0 ? 0 : ItemData(listIndex_); }
    void setListIndex(int index);  // -1..ListCount-1, else error 380; Click on a change
    bool Sorted() const { return sorted_; }
    void setSorted(bool b);
    int TopIndex() const { return topIndex_; }
    void setTopIndex(int i);

    // Index of the first entry with this item data / this text (any letter case), or -1.
    int findItemData(long data) const;
    int findText(std::string_view text) const;
    // Selects the entry with this item data (Click); false when there is none (no change).
    bool selectByItemData(long data);

    // The selected entry's text ("" when none).
    virtual std::string Text() const;
    virtual void setText(std::string text);

    int itemCount() const override { return ListCount(); }

  protected:
    // Called when the selection changes (before Click), for the combo's text.
    virtual void selectionChanged() {}

    struct Entry {
        std::string text;
        long data = 0;
    };
    std::vector<Entry> items_;
    int listIndex_ = -1;

  protected:
    void addMembers() override;

  private:
    int newIndex_ = -1;
    bool sorted_ = false;
    int topIndex_ = 0;
};

// A combo box. Style vbComboDropdown (0) and vbComboSimple (1) have an editable text; for
// vbComboDropdownList (2) Text is the selected entry and writing a text that is not in the
// list raises error 383. Writing Text on an editable combo raises Change (when different) and
// selects the matching entry, if any, without Click.
class ComboBox : public ListControl {
  public:
    ComboBox(Form& form, std::string name);

    int Style() const { return style_; }
    void setStyle(int style);
    bool Locked() const { return locked_; }
    void setLocked(bool b);
    int SelStart() const { return selStart_; }
    void setSelStart(int s);
    int SelLength() const { return selLength_; }
    void setSelLength(int n);

    std::string Text() const override;
    void setText(std::string text) override;

    // Typing (input simulation): edits the text of an editable combo (Change); on a
    // drop-down list selects the next entry starting with the character (Click).
    bool typeCharacter(int keyAscii);

  protected:
    void selectionChanged() override;

  protected:
    void addMembers() override;

  private:
    int style_ = 0;
    bool locked_ = false;
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
};

// A list box.
class ListBox : public ListControl {
  public:
    ListBox(Form& form, std::string name);
    // Selected(i): with one selection, whether i is the ListIndex.
    bool Selected(int index) const { return index == listIndex_; }
    void setSelected(int index, bool b);

  protected:
    void addMembers() override;
};

}  // namespace siq::forms
