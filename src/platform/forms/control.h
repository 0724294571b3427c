#pragma once
// The common part of every control: identity, state, layout, container, focus and events.
//
// A control is a member of its form, constructed with the form and its name:
//     TextBox txtRate{*this, "txtRate"};
// and its events are hooked in the form's constructor:
//     txtRate.KeyPress = [this](int& keyAscii) { txtRate_KeyPress(keyAscii); };
// Properties are read by their own name (Enabled()) and written with set... (setEnabled(b)).
// Every property is also reachable by name, any letter case, through the automation layer
// (get("enabled"), put("Enabled", false)). Writes that the original control answers with an
// event raise it (see events.h); the rest raise nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace siq::forms {

// A property value as a whole number, as the controls take it.
inline int asInt(const Variant& v) {
    return static_cast<int>(v.toInt());
}

class Form;
class TabControl;

class Control : public DispatchObject {
  public:
    // kind is the control's class name ("TextBox", "ListView"), used in error sources.
    Control(Form& form, std::string name, std::string kind);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return *form_; }
    const std::string& kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    // Control arrays: -1 when the control is not part of one. Its name is then "name(index)".
    int Index() const { return index_; }
    void setIndex(int index);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag);
    const std::string& ToolTipText() const { return toolTipText_; }
    void setToolTipText(std::string text);
    int BackColor() const { return backColor_; }  // 0x00BBGGRR
    void setBackColor(int color);
    int ForeColor() const { return foreColor_; }
    void setForeColor(int color);
    int Left() const { return left_; }  // twips
    void setLeft(int v);
    int Top() const { return top_; }
    void setTop(int v);
    int Width() const { return width_; }
    void setWidth(int v);
    int Height() const { return height_; }
    void setHeight(int v);
    void Move(int left, int top = -1, int width = -1, int height = -1);  // -1 keeps the value

    // Tab order: indexes 0..n-1 over the form's controls; setting one renumbers the others.
    int TabIndex() const;
    void setTabIndex(int index);
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool b);
    // Validate on the control losing focus runs only when the one gaining it causes validation.
    bool CausesValidation() const { return causesValidation_; }
    void setCausesValidation(bool b);

    // Container: a Frame, or a page of a TabControl. A control in a hidden or disabled container
    // is hidden or disabled with it (a control on a tab page shows only while that page is on).
    void setContainer(Control& frame);
    void setContainer(TabControl& tabs, int page);
    Control* container() const { return container_; }
    int containerPage() const { return containerPage_; }  // -1 unless on a tab page

    // Visible/Enabled including every container up the chain.
    bool effectivelyVisible() const;
    bool effectivelyEnabled() const;
    // Labels, frames and menus never take focus.
    virtual bool focusable() const { return true; }
    // Whether SetFocus would succeed now.
    bool canFocus() const;
    // Moves the focus here, raising Validate/LostFocus on the control that had it, then
    // GotFocus. Raises AutomationError 5 when the control cannot take focus (the form itself
    // need not be shown yet, so screens may place the focus while loading).
    // Returns false when the other control's Validate kept the focus.
    bool SetFocus();
    bool hasFocus() const;
    void Refresh() {}

    // For late binding of lists and grids: the cell [row][col] (see resolve.h) and the number
    // of entries (items, or grid rows below the fixed rows). The base raises error 438.
    virtual Variant cell(int row, int col) const;
    virtual void setCell(int row, int col, const Variant& value);
    virtual int itemCount() const;

    // The control as an automation object; it keeps its form alive while held.
    std::shared_ptr<Dispatch> object();

    // Events. Unset handlers are skipped.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> Change;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(bool& cancel)> Validate;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void(int button, int shift, float x, float y)> MouseDown;
    std::function<void(int button, int shift, float x, float y)> MouseMove;
    std::function<void(int button, int shift, float x, float y)> MouseUp;

    // Told of every property write (name as registered), for a desktop binding to follow.
    std::function<void(Control&, std::string_view property)> propertyChanged;

    // Raise an event as the control itself would; the form stays alive until the handler
    // returns even when the handler unloads it.
    void raiseClick();
    void raiseDblClick();
    void raiseChange();
    void raiseGotFocus();
    void raiseLostFocus();
    void raiseValidate(bool& cancel);
    void raiseKeyDown(int& keyCode, int shift);
    void raiseKeyPress(int& keyAscii);
    void raiseKeyUp(int& keyCode, int shift);
    void raiseMouseDown(int button, int shift, float x, float y);
    void raiseMouseMove(int button, int shift, float x, float y);
    void raiseMouseUp(int button, int shift, float x, float y);

    // Runs fn with the form kept alive (for events that the derived controls add).
    template <class Fn>
    void guarded(Fn&& fn);

  protected:
    void notify(std::string_view property);
    [[noreturn]] void fail(int number, const std::string& description) const;
    // A derived control adds its own members after calling its base's.
    void addMembers() override;

  private:
    friend class Form;
    Form* form_;
    std::string name_;
    std::string kind_;
    int index_ = -1;
    bool enabled_ = true;
    bool visible_ = true;
    std::string tag_;
    std::string toolTipText_;
    int backColor_ = 0xFFFFFF;
    int foreColor_ = 0;
    int left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    bool tabStop_ = true;
    bool causesValidation_ = true;
    Control* container_ = nullptr;
    int containerPage_ = -1;
};

}  // namespace siq::forms

#include "platform/forms/form.h"

namespace siq::forms {

template <class Fn>
void Control::guarded(Fn&& fn) {
    auto keep = form_->keepAlive();
    fn();
}
}  // namespace siq::forms
