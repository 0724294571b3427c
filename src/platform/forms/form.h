#pragma once
// A form: a screen with named controls, focus, key preview and its own events.
//
// A screen derives from Form, names itself and holds its controls as members:
//     class frmINV : public forms::Form {
//     public:
//         frmINV() : Form("frmINV") { Load = [this] { Form_Load(); }; ... }
//         TextBox txtRate{*this, "txtRate"};
//     };
// Instances come from the per-thread form catalog (form_catalog.h): forms::get<frmINV>() creates
// the form on first use and runs Load. Unload is a statement in the original; here it is
// forms::unload(form) (form_catalog.h), which raises QueryUnload then Unload.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace siq::forms {

class Control;
class Menu;

class Form : public DispatchObject {
  public:
    explicit Form(std::string name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag);
    // On: the form's KeyDown/KeyPress/KeyUp see every key before the focused control does.
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool b);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);  // true shows modeless, false hides
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int BackColor() const { return backColor_; }
    void setBackColor(int color);
    int Left() const { return left_; }
    void setLeft(int v);
    int Top() const { return top_; }
    void setTop(int v);
    int Width() const { return width_; }
    void setWidth(int v);  // raises Resize
    int Height() const { return height_; }
    void setHeight(int v);  // raises Resize

    // Loaded: from creation until unload. Shown: loaded and visible.
    bool loaded() const { return loaded_; }
    bool shown() const { return loaded_ && visible_; }
    // Load is running: a host may have painted the form already, but takes no input for it.
    bool loading() const { return loading_; }
    // Whoever loads the form shows it modally as soon as Load returns (byNameToShowModal).
    bool modalOnShow() const { return modalOnShow_; }

    // The control that has the focus (nullptr when none).
    Control* ActiveControl() const { return activeControl_; }
    // A control or menu by name, any letter case; "name(2)" finds element 2 of a control array.
    Control* control(std::string_view name) const;
    const std::vector<Control*>& controls() const { return controls_; }
    // Controls in TabIndex order.
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }
    // The next control that can take focus after `from` in tab order (wrapping), skipping
    // hidden, disabled and TabStop=false controls; nullptr when there is none.
    Control* nextInTabOrder(Control* from, bool backwards = false) const;

    // Shows the form; modal (vbModal) returns only when it is hidden or unloaded, through
    // the thread's UiHost. Activate is raised when the form becomes the active one.
    void Show(int modal = 0);
    void Hide();
    // Shows a menu as a context menu through the host.
    void PopupMenu(Menu& menu);
    // Focus to the form itself: to its first control in tab order that can take it.
    void SetFocus();
    void Refresh() {}

    // Events
    std::function<void()> Load;
    std::function<void()> Activate;
    std::function<void()> Deactivate;
    std::function<void(int& cancel, int unloadMode)> QueryUnload;
    std::function<void(int& cancel)> Unload;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void()> Resize;
    std::function<void()> Click;

    // The owning pointer when the form lives in the form catalog (empty for a form owned
    // elsewhere, e.g. on a test's stack). Event raising holds it so that a handler which
    // unloads its own form does not free it under its own feet.
    std::shared_ptr<Form> keepAlive();
    // The form as an automation object (non-owning when the form is not in the form catalog).
    std::shared_ptr<Dispatch> object();

    // Late binding: the form's own properties and methods (Controls: Count, Item(i or name)),
    // then its controls by name.
    DispId idOfName(std::string_view name) const override;
    bool hasMember(std::string_view name) const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

    // Used by the controls, the form catalog and the hosts.
    void addControl(Control* c);
    void removeControl(Control* c);
    void moveTabIndex(Control* c, int index);
    int tabIndexOf(const Control* c) const;
    // Moves the focus, raising Validate (may keep the focus: returns false), LostFocus and
    // GotFocus; ActiveControl follows. to may be nullptr (focus leaves the form's controls).
    bool moveFocus(Control* to);
    void markUnloaded();
    void markLoaded() { loaded_ = true; }
    void markLoading(bool loading) { loading_ = loading; }
    void markModalOnShow() { modalOnShow_ = true; }
    void raiseActivate();
    void raiseDeactivate();
    void raiseKeyDown(int& keyCode, int shift);
    void raiseKeyPress(int& keyAscii);
    void raiseKeyUp(int& keyCode, int shift);

  private:
    std::string name_;
    std::string caption_;
    std::string tag_;
    bool keyPreview_ = false;
    int mousePointer_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    bool loaded_ = true;
    bool loading_ = false;
    bool modalOnShow_ = false;
    int backColor_ = 0x8000000F;
    int left_ = 0, top_ = 0, width_ = 9600, height_ = 7200;
    Control* activeControl_ = nullptr;
    std::vector<Control*> controls_;
    std::vector<Control*> tabOrder_;
};

// Told when a form of this thread is shown, hidden, unloaded or given a new caption, for a
// desktop binding to follow (one observer per thread; an empty function removes it).
void setFormObserver(std::function<void(Form&)> observer);

}  // namespace siq::forms
