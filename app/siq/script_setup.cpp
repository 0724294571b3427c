// The host's set-up lines: properties, settings, statements, answers and Show.
#include "platform/ado/connection.h"
#include "platform/forms/form_catalog.h"
#include "script_session.h"
#include "script_workspace.h"

namespace siq::script {

void ScriptSession::prop(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    // Both words are resolved, and the value is always set as text.
    component_->put(text(line.args[0]), Variant(text(line.args[1])));
}

void ScriptSession::setting(const ScriptLine& line) {
    requireArgs(line, 1, 2);
    // With one word the value stays empty and the key is removed; with two it is written.
    std::optional<std::string> value;
    if (line.args.size() == 2) value = text(line.args[1]);
    writeSetting(setup_.settingsPath, text(line.args[0]), value);
}

void ScriptSession::sql(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    // Any rows returned are ignored.
    connection_->Execute(text(line.args[0]));
}

void ScriptSession::answer(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    const std::string button = text(line.args[1]);
    const int code = forms::buttonFromName(button);
    // buttonFromName gives 0 for a name it does not know.
    if (code == 0) throw forms::HostAbort{"answer: unknown button '" + button + "'"};
    // The answer is queued on the host under the first word, with the button's code.
    host_.queueAnswer(text(line.args[0]), code);
}

void ScriptSession::show(const ScriptLine& line) {
    requireArgs(line, 0, 0);
    // Show is refused while any loaded form is already shown.
    for (forms::Form* form : forms::loadedForms())
        if (form->shown()) throw forms::HostAbort{"show: " + form->Name() + " is shown already"};
    component_->callv("Show");
}

}  // namespace siq::script
