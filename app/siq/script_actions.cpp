// The person's actions on the screens.
#include "platform/forms/constants.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/input.h"
#include "platform/forms/list_control.h"
#include "platform/forms/menu.h"
#include "platform/forms/resolve.h"
#include "script_session.h"

namespace siq::script {

namespace {

// Maps a modifier word in any letter case to its shift-state bit; an unknown word aborts the
// scenario through HostAbort rather than failing a check.
int modifierMask(const std::string& word) {
    if (iequals(word, "shift")) return forms::vbShiftMask;
    if (iequals(word, "ctrl")) return forms::vbCtrlMask;
    if (iequals(word, "alt")) return forms::vbAltMask;
    throw forms::HostAbort{"key: unknown modifier '" + word + "'"};
}

}  // namespace

// Accepts the resolved name only when it denotes a whole control. A name that resolves to nothing,
// to a property or to a grid cell aborts with "not a control".
forms::Control& ScriptSession::controlAt(const Value& path) {
    const std::string name = text(path);
    const forms::Target target = forms::resolve(name);
    if (!target.control || !target.property.empty() || target.isCell)
        throw forms::HostAbort{"not a control: " + name};
    return *target.control;
}

// Tells apart a form the factory can make but that isn't loaded from a name no factory knows,
// giving each its own abort message.
forms::Form& ScriptSession::loadedForm(const Value& name) {
    const std::string formName = text(name);
    if (forms::Form* form = forms::findLoaded(formName)) return *form;
    if (forms::FormFactory::has(formName))
        throw forms::HostAbort{"form " + formName + " is not loaded"};
    throw forms::HostAbort{"unknown form " + formName};
}

// Each action checks its argument count, resolves the target by name, then hands it to the person,
// which performs the click, key or typing.
void ScriptSession::click(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    person_.click(controlAt(line.args[0]));
}

void ScriptSession::dblclick(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    person_.dblClick(controlAt(line.args[0]));
}

void ScriptSession::rclick(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    person_.rightClick(controlAt(line.args[0]));
}

void ScriptSession::key(const ScriptLine& line) {
    // Takes the control, the key code and up to three modifier words, OR-ed together; e.g. "ctrl
    // shift" gives vbCtrlMask | vbShiftMask.
    requireArgs(line, 2, 5);
    forms::Control& control = controlAt(line.args[0]);
    const long code = number(line.args[1]);
    int shift = 0;
    for (size_t i = 2; i < line.args.size(); ++i) shift |= modifierMask(text(line.args[i]));
    person_.key(control, static_cast<int>(code), shift);
}

void ScriptSession::type(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    forms::Control& control = controlAt(line.args[0]);
    person_.type(control, text(line.args[1]));
}

void ScriptSession::set(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    const std::string path = text(line.args[0]);
    const forms::Target target = forms::resolve(path);
    // Unlike the actions above, set must name a property or grid cell; the value is written as
    // text.
    if (target.property.empty() && !target.isCell)
        throw forms::HostAbort{"set: name a property or a cell: " + path};
    forms::writeTarget(target, Variant(text(line.args[1])));
}

void ScriptSession::pick(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    auto* list = dynamic_cast<forms::ListControl*>(&controlAt(line.args[0]));
    if (!list) throw forms::HostAbort{"pick: not a combo box or list: " + line.args[0].text};
    const std::string entry = text(line.args[1]);
    // A scenario failure is recorded only when the person's pick returned false and no entry
    // carries that text.
    if (!person_.pick(*list, list->findText(entry)) && list->findText(entry) < 0)
        fail("pick " + line.args[0].text, "an entry \"" + entry + "\"", "none");
}

void ScriptSession::pickData(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    auto* list = dynamic_cast<forms::ListControl*>(&controlAt(line.args[0]));
    if (!list) throw forms::HostAbort{"pick-data: not a combo box or list: " + line.args[0].text};
    const long data = number(line.args[1]);
    // Same rule as pick, but the entry is found by its item data number instead of its text.
    if (!person_.pick(*list, list->findItemData(data)) && list->findItemData(data) < 0)
        fail("pick-data " + line.args[0].text, "an entry with item data " + std::to_string(data),
             "none");
}

void ScriptSession::row(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    forms::Control& control = controlAt(line.args[0]);
    // The row number is read as a long and narrowed to int before it reaches the person.
    person_.row(control, static_cast<int>(number(line.args[1])));
}

void ScriptSession::focus(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    person_.focus(controlAt(line.args[0]));
}

void ScriptSession::leave(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    person_.leave(controlAt(line.args[0]));
}

void ScriptSession::menu(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    // The cast admits only menu entries; any other control aborts.
    auto* entry = dynamic_cast<forms::Menu*>(&controlAt(line.args[0]));
    if (!entry) throw forms::HostAbort{"menu: not a menu entry: " + line.args[0].text};
    person_.menu(*entry);
}

void ScriptSession::close(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    // close names a form, not a control, and the form must already be loaded.
    person_.close(loadedForm(line.args[0]));
}

}  // namespace siq::script
