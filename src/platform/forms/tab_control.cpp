/*
 * Keeps a tab control's pages as a vector of captions with enabled and visible flags, and holds
 * the current and previous page as indices into it. addMembers publishes these to scripts as plain
 * and indexed properties, and each one is routed to a setter that checks the index against the
 * live page count. Every setter ends with notify and the property's name. Only setTab also raises
 * Click, and only when the page really changes.
 */
#include "platform/forms/tab_control.h"

#include "platform/automation/error.h"
#include "platform/forms/constants.h"

namespace siq::forms {

TabControl::TabControl(Form& form, std::string name, int tabs)
    : Control(form, std::move(name), "TabControl"), pages_(tabs > 0 ? tabs : 1) {
    // Captions count from zero: three tabs are captioned "Tab 0", "Tab 1" and "Tab 2".
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i].caption = "Tab " + std::to_string(i);
}

void TabControl::addMembers() {
    Control::addMembers();
    // The trailing 0, used the same way as on TextBox's Text, marks Tab as the default member.
    addProperty(
        "Tab", [this] { return Variant(tab_); }, [this](const Variant& v) { setTab(asInt(v)); }, 0);
    // PreviousTab is read-only, and only setTab changes it.
    addProperty("PreviousTab", [this] { return Variant(previousTab_); });
    addProperty(
        "Tabs", [this] { return Variant(Tabs()); },
        [this](const Variant& v) { setTabs(asInt(v)); });
    addProperty(
        "Caption", [this] { return Variant(Caption()); },
        [this](const Variant& v) { setCaption(v.toString()); });
    // The three indexed properties share this index reader. With no argument it fails with the
    // parameter-count error instead of reading a[0]. The range check is left to checkTab.
    auto index = [this](std::span<Variant> a) {
        if (a.empty()) fail(err::BadParamCount, "Argument not optional");
        return asInt(a[0]);
    };
    addIndexedProperty(
        "TabCaption", [this, index](std::span<Variant> a) { return Variant(TabCaption(index(a))); },
        [this, index](std::span<Variant> a, const Variant& v) {
            setTabCaption(index(a), v.toString());
        });
    addIndexedProperty(
        "TabEnabled", [this, index](std::span<Variant> a) { return Variant(TabEnabled(index(a))); },
        [this, index](std::span<Variant> a, const Variant& v) {
            setTabEnabled(index(a), v.toBool());
        });
    addIndexedProperty(
        "TabVisible", [this, index](std::span<Variant> a) { return Variant(TabVisible(index(a))); },
        [this, index](std::span<Variant> a, const Variant& v) {
            setTabVisible(index(a), v.toBool());
        });
}

void TabControl::checkTab(int tab) const {
    // The check uses the current page count, so once setTabs shrinks the control, the dropped
    // indices fail here.
    if (tab < 0 || tab >= Tabs()) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
}

void TabControl::setTab(int tab) {
    checkTab(tab);
    // Selecting the current page again neither moves PreviousTab nor raises Click.
    if (tab == tab_) return;
    previousTab_ = tab_;
    tab_ = tab;
    notify("Tab");
    // Click comes after both fields are set and notify has run, so a handler sees Tab as the new
    // page and PreviousTab as the page left.
    raiseClick();
}

void TabControl::setTabs(int n) {
    if (n < 1) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    // Growing appends pages with empty captions that are enabled and visible, not the "Tab n"
    // captions the constructor gives. Shrinking drops pages from the end, along with their
    // settings.
    pages_.resize(n);
    // This keeps the current page in range without raising Click or changing PreviousTab: tab 4
    // with n 3 becomes tab 2.
    if (tab_ >= n) tab_ = n - 1;
    notify("Tabs");
}

const std::string& TabControl::TabCaption(int tab) const {
    checkTab(tab);
    return pages_[tab].caption;
}
void TabControl::setTabCaption(int tab, std::string caption) {
    checkTab(tab);
    pages_[tab].caption = std::move(caption);
    notify("TabCaption");
}
bool TabControl::TabEnabled(int tab) const {
    checkTab(tab);
    return pages_[tab].enabled;
}
void TabControl::setTabEnabled(int tab, bool b) {
    checkTab(tab);
    pages_[tab].enabled = b;
    notify("TabEnabled");
}
bool TabControl::TabVisible(int tab) const {
    checkTab(tab);
    return pages_[tab].visible;
}
void TabControl::setTabVisible(int tab, bool b) {
    checkTab(tab);
    pages_[tab].visible = b;
    notify("TabVisible");
}

}  // namespace siq::forms
