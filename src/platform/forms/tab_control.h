#pragma once
// A tab control with pages. Controls placed on a page (Control::setContainer(tabs, page))
// show only while that page is the current one. Setting Tab to another page raises Click
// (PreviousTab holds the page left).
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace siq::forms {

class TabControl : public Control {
  public:
    TabControl(Form& form, std::string name, int tabs = 3);

    int Tab() const { return tab_; }
    void setTab(int tab);  // 0-based; error 380 out of range
    int PreviousTab() const { return previousTab_; }
    int Tabs() const { return static_cast<int>(pages_.size()); }
    void setTabs(int n);
    const std::string& TabCaption(int tab) const;
    void setTabCaption(int tab, std::string caption);
    bool TabEnabled(int tab) const;
    void setTabEnabled(int tab, bool b);
    bool TabVisible(int tab) const;
    void setTabVisible(int tab, bool b);
    const std::string& Caption() const { return TabCaption(tab_); }
    void setCaption(std::string caption) { setTabCaption(tab_, std::move(caption)); }

  protected:
    void addMembers() override;

  private:
    struct Page {
        std::string caption;
        bool enabled = true;
        bool visible = true;
    };
    void checkTab(int tab) const;
    std::vector<Page> pages_;
    int tab_ = 0;
    int previousTab_ = 0;
};

}  // namespace siq::forms
