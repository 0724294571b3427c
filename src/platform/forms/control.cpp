/*
 * Implements the state, layout, focus and event raising shared by all controls. The constructor
 * registers the control with its form and its members with the automation layer. Most property
 * setters store the value and then call notify, which reports the change to propertyChanged. The
 * form answers questions of focus and tab order, and each raise method runs its handler inside
 * guarded so the form outlives it.
 */
#include "platform/forms/control.h"

#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/tab_control.h"

namespace siq::forms {

// The automation type name starts as "Form.name"; setIndex later adds the array index.
Control::Control(Form& form, std::string name, std::string kind)
    : DispatchObject(form.Name() + "." + name),
      form_(&form),
      name_(std::move(name)),
      kind_(std::move(kind)) {
    form_->addControl(this);
    addMembersOnFirstUse();
}

// Name and Index are registered read-only; TabIndex and Container are computed on each read rather
// than stored.
void Control::addMembers() {
    addProperty("Name", [this] { return Variant(name_); });
    addProperty("Index", [this] { return Variant(index_); });
    addProperty(
        "Enabled", [this] { return Variant(enabled_); },
        [this](const Variant& v) { setEnabled(v.toBool()); });
    addProperty(
        "Visible", [this] { return Variant(visible_); },
        [this](const Variant& v) { setVisible(v.toBool()); });
    addProperty(
        "Tag", [this] { return Variant(tag_); },
        [this](const Variant& v) { setTag(v.toString()); });
    addProperty(
        "ToolTipText", [this] { return Variant(toolTipText_); },
        [this](const Variant& v) { setToolTipText(v.toString()); });
    addProperty(
        "BackColor", [this] { return Variant(backColor_); },
        [this](const Variant& v) { setBackColor(asInt(v)); });
    addProperty(
        "ForeColor", [this] { return Variant(foreColor_); },
        [this](const Variant& v) { setForeColor(asInt(v)); });
    addProperty(
        "Left", [this] { return Variant(left_); }, [this](const Variant& v) { setLeft(asInt(v)); });
    addProperty(
        "Top", [this] { return Variant(top_); }, [this](const Variant& v) { setTop(asInt(v)); });
    addProperty(
        "Width", [this] { return Variant(width_); },
        [this](const Variant& v) { setWidth(asInt(v)); });
    addProperty(
        "Height", [this] { return Variant(height_); },
        [this](const Variant& v) { setHeight(asInt(v)); });
    addProperty(
        "TabIndex", [this] { return Variant(TabIndex()); },
        [this](const Variant& v) { setTabIndex(asInt(v)); });
    addProperty(
        "TabStop", [this] { return Variant(tabStop_); },
        [this](const Variant& v) { setTabStop(v.toBool()); });
    addProperty(
        "CausesValidation", [this] { return Variant(causesValidation_); },
        [this](const Variant& v) { setCausesValidation(v.toBool()); });
    // A control without a container reports its form.
    addProperty("Container", [this] {
        return container_ ? Variant(container_->object()) : Variant(form_->object());
    });
    addProperty("Parent", [this] { return Variant(form_->object()); });
    addMethod("SetFocus", [this](std::span<Variant>) {
        SetFocus();
        return Variant();
    });
    addMethod("Refresh", [](std::span<Variant>) { return Variant(); });
    // At least a left value is needed, else error 5. Arguments not given become -1, which Move
    // reads as keep, so Move(100) changes only Left.
    addMethod("Move", [this](std::span<Variant> a) {
        if (a.empty()) fail(err::InvalidProcedureCall, "Invalid procedure call or argument");
        Move(asInt(a[0]), a.size() > 1 ? asInt(a[1]) : -1, a.size() > 2 ? asInt(a[2]) : -1,
             a.size() > 3 ? asInt(a[3]) : -1);
        return Variant();
    });
}

// Takes the control out of its form's list.
Control::~Control() {
    if (form_) form_->removeControl(this);
}

void Control::setIndex(int index) {
    index_ = index;
    // For example, "F.txt" becomes "F.txt(3)" for index 3; a negative index drops the suffix.
    setTypeName(form_->Name() + "." + name_ + (index < 0 ? "" : "(" + std::to_string(index) + ")"));
}

void Control::notify(std::string_view property) {
    if (propertyChanged) propertyChanged(*this, property);
}

// The error source is the control's current type name.
void Control::fail(int number, const std::string& description) const {
    throw AutomationError(number, typeName(), description);
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    notify("Enabled");
}
void Control::setVisible(bool visible) {
    visible_ = visible;
    notify("Visible");
}
void Control::setTag(std::string tag) {
    tag_ = std::move(tag);
    notify("Tag");
}
void Control::setToolTipText(std::string text) {
    toolTipText_ = std::move(text);
    notify("ToolTipText");
}
void Control::setBackColor(int color) {
    backColor_ = color;
    notify("BackColor");
}
void Control::setForeColor(int color) {
    foreColor_ = color;
    notify("ForeColor");
}
void Control::setLeft(int v) {
    left_ = v;
    notify("Left");
}
void Control::setTop(int v) {
    top_ = v;
    notify("Top");
}
void Control::setWidth(int v) {
    // Negative sizes are refused with 380 before anything changes or is notified.
    if (v < 0) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    width_ = v;
    notify("Width");
}
void Control::setHeight(int v) {
    if (v < 0) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    height_ = v;
    notify("Height");
}
// Left is always set; the others are set only when zero or more, so any negative top, width or
// height keeps its old value.
void Control::Move(int left, int top, int width, int height) {
    setLeft(left);
    if (top >= 0) setTop(top);
    if (width >= 0) setWidth(width);
    if (height >= 0) setHeight(height);
}

int Control::TabIndex() const {
    return form_->tabIndexOf(this);
}
// Negative indexes are refused; the form does the renumbering.
void Control::setTabIndex(int index) {
    if (index < 0) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    form_->moveTabIndex(this, index);
    notify("TabIndex");
}
void Control::setTabStop(bool b) {
    tabStop_ = b;
    notify("TabStop");
}
// Unlike the other property setters, this one sends no notification.
void Control::setCausesValidation(bool b) {
    causesValidation_ = b;
}

// Page -1 marks a frame. Only the tab overload sets a page, which effectivelyVisible relies on for
// its cast.
void Control::setContainer(Control& frame) {
    container_ = &frame;
    containerPage_ = -1;
    notify("Container");
}
void Control::setContainer(TabControl& tabs, int page) {
    container_ = &tabs;
    containerPage_ = page;
    notify("Container");
}

bool Control::effectivelyVisible() const {
    if (!visible_) return false;
    if (!container_) return true;
    // On a tab page, the control is hidden while its TabControl shows another page, whatever the
    // flags further up.
    if (containerPage_ >= 0 && static_cast<const TabControl*>(container_)->Tab() != containerPage_)
        return false;
    return container_->effectivelyVisible();
}

// Disabled if this control or any container up the chain is disabled.
bool Control::effectivelyEnabled() const {
    if (!enabled_) return false;
    return container_ ? container_->effectivelyEnabled() : true;
}

bool Control::canFocus() const {
    // The form must be loaded and enabled but need not be shown, so focus can be set while it is
    // loading.
    return focusable() && form_->loaded() && form_->Enabled() && effectivelyVisible() &&
           effectivelyEnabled();
}

bool Control::SetFocus() {
    // Error 5 when focus is refused; otherwise the form decides, and its result is returned.
    if (!canFocus()) fail(err::InvalidProcedureCall, "Invalid procedure call or argument");
    return form_->moveFocus(this);
}

bool Control::hasFocus() const {
    return form_->ActiveControl() == this;
}

// Lists and grids override these three; on any other control they raise 438.
Variant Control::cell(int, int) const {
    fail(err::MemberNotFound, "Object doesn't support this property or method");
}
void Control::setCell(int, int, const Variant&) {
    fail(err::MemberNotFound, "Object doesn't support this property or method");
}
int Control::itemCount() const {
    fail(err::MemberNotFound, "Object doesn't support this property or method");
}

// The aliasing constructor shares ownership with the form, so holding the control keeps the form
// alive. When the form gives no owner, the pointer owns nothing and relies on the form's other
// owner.
std::shared_ptr<Dispatch> Control::object() {
    auto owner = form_->keepAlive();
    if (owner) return std::shared_ptr<Dispatch>(owner, this);
    return std::shared_ptr<Dispatch>(std::shared_ptr<Dispatch>(),
                                     this);  // the form is owned elsewhere
}

// Each raise method skips an unset handler; reference arguments let a handler change keyCode,
// keyAscii or cancel for the caller.
void Control::raiseClick() {
    if (Click) guarded([&] { Click(); });
}
void Control::raiseDblClick() {
    if (DblClick) guarded([&] { DblClick(); });
}
void Control::raiseChange() {
    if (Change) guarded([&] { Change(); });
}
void Control::raiseGotFocus() {
    if (GotFocus) guarded([&] { GotFocus(); });
}
void Control::raiseLostFocus() {
    if (LostFocus) guarded([&] { LostFocus(); });
}
void Control::raiseValidate(bool& cancel) {
    if (Validate) guarded([&] { Validate(cancel); });
}
void Control::raiseKeyDown(int& keyCode, int shift) {
    if (KeyDown) guarded([&] { KeyDown(keyCode, shift); });
}
void Control::raiseKeyPress(int& keyAscii) {
    if (KeyPress) guarded([&] { KeyPress(keyAscii); });
}
void Control::raiseKeyUp(int& keyCode, int shift) {
    if (KeyUp) guarded([&] { KeyUp(keyCode, shift); });
}
void Control::raiseMouseDown(int button, int shift, float x, float y) {
    if (MouseDown) guarded([&] { MouseDown(button, shift, x, y); });
}
void Control::raiseMouseMove(int button, int shift, float x, float y) {
    if (MouseMove) guarded([&] { MouseMove(button, shift, x, y); });
}
void Control::raiseMouseUp(int button, int shift, float x, float y) {
    if (MouseUp) guarded([&] { MouseUp(button, shift, x, y); });
}

}  // namespace siq::forms
