/*
 * Implements Form: the automation members a script reaches by late binding, finding controls by
 * name, tab order and focus, and showing and hiding within the thread's context. The constructor
 * registers each property and method as lambdas over the C++ setters. idOfName and invoke extend
 * that table with the form's controls, numbered from kControlIdBase by their position in
 * controls_. Show activates the form and deactivates the form that was active before. It focuses
 * the first control that can take focus and, when modal, hands control to the host until it
 * returns. Event raisers hold keepAlive() so a handler that unloads the form does not free it in
 * the middle of the call.
 */
#include "platform/forms/form.h"

#include <algorithm>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/context.h"
#include "platform/forms/control.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/menu.h"
#include "platform/forms/ui_host.h"

namespace siq::forms {

namespace {
// Dispatch ids from here up stand for controls: the id is this base plus the control's position in
// controls_, so an id keeps its meaning only until a control is added or removed.
constexpr DispId kControlIdBase = 0x10000;

// Form.Controls: every control and menu, 0-based, or by name.
class ControlList : public DispatchObject {
  public:
    // keep holds the form's automation object, which owns the form when it sits in the catalog, so
    // a Controls collection held by a script keeps its form alive.
    ControlList(std::shared_ptr<Dispatch> keep, Form& form)
        : DispatchObject(form.Name() + ".Controls"), keep_(std::move(keep)), form_(form) {
        addIndexedProperty(
            "Item", [this](std::span<Variant> args) { return item(args); }, nullptr, 0);
        // Count includes menus, since controls_ holds them too while tabOrder_ does not.
        addProperty("Count", [this] { return Variant(static_cast<int>(form_.controls().size())); });
    }

  private:
    // A string argument is looked up as a name, so "txt(2)" reaches a control array element, and a
    // string of digits is still a name; any other value is converted to an integer and taken as a
    // 0-based position.
    Variant item(std::span<Variant> args) {
        const auto& all = form_.controls();
        if (args.empty())
            throw AutomationError(err::BadParamCount, typeName(), "Argument not optional");
        Control* c = nullptr;
        if (const std::string* name = args[0].asString())
            c = form_.control(*name);
        else if (int i = asInt(args[0]); i >= 0 && i < static_cast<int>(all.size()))
            c = all[i];
        if (!c)
            throw AutomationError(err::SubscriptOutOfRange, typeName(), "Subscript out of range");
        return Variant(c->object());
    }

  private:
    std::shared_ptr<Dispatch> keep_;
    Form& form_;
};
}  // namespace

namespace {
// contextIfAlive may yield null; then, as when no observer is set, nobody is told.
void tellObserver(Form& form) {
    if (auto* ctx = contextIfAlive(); ctx && ctx->formObserver) ctx->formObserver(form);
}
}  // namespace

void setFormObserver(std::function<void(Form&)> observer) {
    context().formObserver = std::move(observer);
}

// Script writes go through the same C++ setters as native code, so they get the same side effects:
// the observer, Resize, and Show or Hide.
Form::Form(std::string name) : DispatchObject(name), name_(std::move(name)), caption_(name_) {
    addProperty("Name", [this] { return Variant(name_); });
    addProperty(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { setCaption(v.toString()); });
    addProperty(
        "Tag", [this] { return Variant(tag_); },
        [this](const Variant& v) { setTag(v.toString()); });
    addProperty(
        "KeyPreview", [this] { return Variant(keyPreview_); },
        [this](const Variant& v) { setKeyPreview(v.toBool()); });
    addProperty(
        "MousePointer", [this] { return Variant(mousePointer_); },
        [this](const Variant& v) { setMousePointer(asInt(v)); });
    addProperty(
        "Visible", [this] { return Variant(visible_); },
        [this](const Variant& v) { setVisible(v.toBool()); });
    addProperty(
        "Enabled", [this] { return Variant(enabled_); },
        [this](const Variant& v) { setEnabled(v.toBool()); });
    addProperty(
        "BackColor", [this] { return Variant(backColor_); },
        [this](const Variant& v) { setBackColor(asInt(v)); });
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
    addProperty("ActiveControl",
                [this] { return activeControl_ ? Variant(activeControl_->object()) : Variant(); });
    // A new collection is made on each access; it holds object(), so a catalogued form lives at
    // least as long as the collection.
    addProperty("Controls",
                [this] { return Variant(std::make_shared<ControlList>(object(), *this)); });
    addMethod("Show", [this](std::span<Variant> a) {
        // Any nonzero argument shows the form modally; no argument means modeless.
        Show(a.empty() ? 0 : asInt(a[0]));
        return Variant();
    });
    addMethod("Hide", [this](std::span<Variant>) {
        Hide();
        return Variant();
    });
    addMethod("Unload", [this](std::span<Variant>) {
        // Goes through the catalog's unload, so QueryUnload and Unload run and may cancel it.
        unload(*this);
        return Variant();
    });
    addMethod("PopupMenu", [this](std::span<Variant> a) {
        // No argument, or an object that is not a Menu, gives a type mismatch.
        auto* m = a.empty() ? nullptr : dynamic_cast<Menu*>(a[0].toObject().get());
        if (!m) throw AutomationError(err::TypeMismatch, typeName(), "Type mismatch");
        PopupMenu(*m);
        return Variant();
    });
    addMethod("SetFocus", [this](std::span<Variant>) {
        SetFocus();
        return Variant();
    });
    addMethod("Refresh", [](std::span<Variant>) { return Variant(); });
}

Form::~Form() {
    // Empties the thread's active slot if it names this form, so it does not point at a destroyed
    // form.
    if (auto* ctx = contextIfAlive(); ctx && ctx->active == this) ctx->active = nullptr;
    // Controls are members of the derived class and are already gone; forget them.
    controls_.clear();
    // tabOrder_ holds the same pointers to destroyed controls, so it is emptied too.
    tabOrder_.clear();
}

void Form::setCaption(std::string caption) {
    caption_ = std::move(caption);
    tellObserver(*this);
}
void Form::setTag(std::string tag) {
    tag_ = std::move(tag);
}
void Form::setKeyPreview(bool b) {
    keyPreview_ = b;
}
void Form::setMousePointer(int pointer) {
    mousePointer_ = pointer;
}
void Form::setVisible(bool visible) {
    // Routing through Show and Hide keeps activation, focus and the observer in step with the
    // flag.
    if (visible)
        Show(vbModeless);
    else
        Hide();
}
void Form::setEnabled(bool enabled) {
    enabled_ = enabled;
}
void Form::setBackColor(int color) {
    backColor_ = color;
}
void Form::setLeft(int v) {
    left_ = v;
}
void Form::setTop(int v) {
    top_ = v;
}
void Form::setWidth(int v) {
    width_ = v;
    // Resize runs on every set, even when the value is unchanged.
    if (Resize) Resize();
}
void Form::setHeight(int v) {
    height_ = v;
    if (Resize) Resize();
}

Control* Form::control(std::string_view name) const {
    // Plain controls (Index() < 0) are matched first. A control array element is found only by the
    // "name(n)" form: "txtRate(3)" splits into base "txtRate" and digits "3" and matches the
    // control with that name and Index 3.
    for (Control* c : controls_)
        if (c->Index() < 0 && iequals(c->Name(), name)) return c;
    // "name(3)": element 3 of a control array
    auto open = name.find('(');
    if (open == std::string_view::npos || name.back() != ')') return nullptr;
    std::string_view base = name.substr(0, open);
    std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    // Empty or non-digit text between the parentheses, as in "x()" or "x(-1)", matches nothing.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return nullptr;
    int index = std::stoi(std::string(digits));
    for (Control* c : controls_)
        if (c->Index() == index && iequals(c->Name(), base)) return c;
    return nullptr;
}

Control* Form::nextInTabOrder(Control* from, bool backwards) const {
    const int n = static_cast<int>(tabOrder_.size());
    if (n == 0) return nullptr;
    // The search starts from from's position. With no from, or one outside the tab order such as a
    // menu, forward starts at -1 and backward at 0, so the first step lands on the first or the
    // last control.
    int start = from ? tabIndexOf(from) : (backwards ? 0 : -1);
    if (start < 0 && from) start = backwards ? 0 : -1;
    for (int step = 1; step <= n; ++step) {
        // The double modulo keeps the index non-negative: n = 4, start 0, backwards, step 1 gives
        // ((-1 % 4) + 4) % 4 = 3. Each position is tried once, and from itself is skipped.
        int i = ((start + (backwards ? -step : step)) % n + n) % n;
        Control* c = tabOrder_[i];
        if (c != from && c->TabStop() && c->canFocus()) return c;
    }
    return nullptr;
}

void Form::Show(int modal) {
    auto keep = keepAlive();
    auto& ctx = context();
    // keep is empty for a form owned outside the catalog, which is therefore not reloaded here;
    // adopt runs Load again and may throw.
    if (!loaded_ && keep) adopt(keep);  // shown again after an unload: loaded afresh
    Form* below = ctx.active;
    // keepBelow keeps the previously active form alive through Deactivate and the modal loop,
    // whose handlers might unload it.
    std::shared_ptr<Form> keepBelow = below ? below->keepAlive() : nullptr;
    visible_ = true;
    tellObserver(*this);
    // The old form gets Deactivate before this one becomes active and gets Activate; showing the
    // form that is already active raises neither.
    if (ctx.active != this) {
        if (below) below->raiseDeactivate();
        ctx.active = this;
        raiseActivate();
    }
    // Focus is placed only when no control has it and the form is still shown, since Activate may
    // have hidden or unloaded it.
    if (!activeControl_ && shown())
        if (Control* first = nextInTabOrder(nullptr)) moveFocus(first);
    if (modal == 0) return;
    host().RunModal(*this);
    // After the modal loop the previously active form is made active again, unless it is this
    // form, is no longer shown, or is already active.
    if (below && below != this && below->shown() && ctx.active != below) {
        ctx.active = below;
        below->raiseActivate();
    }
}

void Form::Hide() {
    // No Deactivate is raised and no other form is activated; the active slot is just emptied.
    visible_ = false;
    tellObserver(*this);
    if (auto* ctx = contextIfAlive(); ctx && ctx->active == this) ctx->active = nullptr;
}

void Form::PopupMenu(Menu& menu) {
    host().PopupMenu(*this, menu);
}

void Form::SetFocus() {
    // An unloaded or disabled form rejects SetFocus; a control that already has the focus keeps
    // it.
    if (!loaded_ || !enabled_)
        throw AutomationError(err::InvalidProcedureCall, typeName(),
                              "Invalid procedure call or argument");
    if (!activeControl_)
        if (Control* first = nextInTabOrder(nullptr)) moveFocus(first);
}

std::shared_ptr<Form> Form::keepAlive() {
    // weak_from_this gives an empty pointer when no shared_ptr owns the form, as for one on a
    // test's stack.
    return std::static_pointer_cast<Form>(weak_from_this().lock());
}

std::shared_ptr<Dispatch> Form::object() {
    auto owner = weak_from_this().lock();
    if (owner) return owner;
    // The aliasing constructor with an empty owner gives a pointer to this that owns nothing; it
    // must not be used after the form is destroyed.
    return std::shared_ptr<Dispatch>(std::shared_ptr<Dispatch>(), this);  // owned elsewhere
}

DispId Form::idOfName(std::string_view name) const {
    // The form's own members come first, so a control named like a form property is reached only
    // through Controls.
    if (DispatchObject::hasMember(name)) return DispatchObject::idOfName(name);
    if (Control* c = control(name)) {
        auto it = std::find(controls_.begin(), controls_.end(), c);
        return kControlIdBase + static_cast<DispId>(it - controls_.begin());
    }
    return DispatchObject::idOfName(name);  // raises the unknown-name error
}

bool Form::hasMember(std::string_view name) const {
    return DispatchObject::hasMember(name) || control(name) != nullptr;
}

Variant Form::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    if (id >= kControlIdBase) {
        size_t i = static_cast<size_t>(id - kControlIdBase);
        // An id past the end, such as one for a control removed after the id was handed out, is
        // rejected, and so is a property put: a control reference can be read but not assigned.
        if (i >= controls_.size() || kind == InvokeKind::PropertyPut)
            throw AutomationError(err::MemberNotFoundDisp, typeName(), "Member not found");
        return Variant(controls_[i]->object());
    }
    return DispatchObject::invoke(id, kind, args);
}

void Form::addControl(Control* c) {
    controls_.push_back(c);
    // Menus are listed for lookup and Controls but never take part in tab order.
    if (c->kind() != "Menu") tabOrder_.push_back(c);
}

void Form::removeControl(Control* c) {
    std::erase(controls_, c);
    std::erase(tabOrder_, c);
    // Focus on a removed control is dropped without raising LostFocus.
    if (activeControl_ == c) activeControl_ = nullptr;
}

void Form::moveTabIndex(Control* c, int index) {
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), c);
    if (it == tabOrder_.end()) return;
    tabOrder_.erase(it);
    // index is clamped to the end of the shortened list: with five controls, erasing leaves four,
    // so index 9 inserts at position 4.
    index = std::min(index, static_cast<int>(tabOrder_.size()));
    tabOrder_.insert(tabOrder_.begin() + index, c);
}

int Form::tabIndexOf(const Control* c) const {
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), c);
    return it == tabOrder_.end() ? -1 : static_cast<int>(it - tabOrder_.begin());
}

bool Form::moveFocus(Control* to) {
    Control* from = activeControl_;
    if (from == to) return true;
    // keep holds a catalogued form through Validate, LostFocus and GotFocus, whose handlers may
    // unload it.
    auto keep = keepAlive();
    // Validate is raised on the control losing focus only when the target causes validation or
    // focus is leaving the form's controls.
    if (from && (!to || to->CausesValidation())) {
        bool cancel = false;
        from->raiseValidate(cancel);
        if (cancel) return false;
        if (activeControl_ != from) return activeControl_ == to;  // the handler moved it
    }
    // ActiveControl changes before LostFocus, so that handler already sees the new focus; if it
    // moves the focus elsewhere, to gets no GotFocus and the call returns false.
    activeControl_ = to;
    if (from) from->raiseLostFocus();
    if (activeControl_ != to) return false;  // LostFocus sent the focus elsewhere
    if (to) to->raiseGotFocus();
    return true;
}

void Form::markUnloaded() {
    // The form stays in the catalog's loaded list; unload and adopt's failure path drop it
    // themselves.
    loaded_ = false;
    visible_ = false;
    activeControl_ = nullptr;
    tellObserver(*this);
}

void Form::raiseActivate() {
    auto keep = keepAlive();
    if (Activate) Activate();
}
void Form::raiseDeactivate() {
    auto keep = keepAlive();
    if (Deactivate) Deactivate();
}
// keyCode is passed by reference, so the caller reads back whatever value the handler leaves in
// it.
void Form::raiseKeyDown(int& keyCode, int shift) {
    auto keep = keepAlive();
    if (KeyDown) KeyDown(keyCode, shift);
}
void Form::raiseKeyPress(int& keyAscii) {
    auto keep = keepAlive();
    if (KeyPress) KeyPress(keyAscii);
}
void Form::raiseKeyUp(int& keyCode, int shift) {
    auto keep = keepAlive();
    if (KeyUp) KeyUp(keyCode, shift);
}

}  // namespace siq::forms
