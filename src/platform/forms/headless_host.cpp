/*
 * Implements the host without a screen. Message boxes are answered from a queue of text fragments
 * and recorded. Modal forms are driven by the caller's pump until they close. Keys from SendKeys
 * are buffered and later played onto the active form's focused control. flushKeys is where
 * buffered keys act, and it blocks reentry because the input actions it raises flush again when
 * they return.
 */
#include "platform/forms/headless_host.h"

#include <algorithm>

#include "platform/automation/dispatch.h"
#include "platform/forms/constants.h"
#include "platform/forms/context.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/input.h"
#include "platform/forms/menu.h"
#include "platform/forms/send_keys.h"

namespace siq::forms {

namespace {
// The index of each name is its button value, with 0 left empty, so one table serves both
// buttonName and buttonFromName.
constexpr const char* kButtonNames[] = {"",      "OK",     "Cancel", "Abort",
                                        "Retry", "Ignore", "Yes",    "No"};

// Any other style, OK-only included, gives vbOK alone, which MsgBox treats as a notice needing no
// answer.
std::vector<int> buttonsOf(int buttons) {
    switch (buttons) {
        case vbOKCancel:
            return {vbOK, vbCancel};
        case vbAbortRetryIgnore:
            return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel:
            return {vbYes, vbNo, vbCancel};
        case vbYesNo:
            return {vbYes, vbNo};
        case vbRetryCancel:
            return {vbRetry, vbCancel};
        default:
            return {vbOK};
    }
}

}  // namespace

std::string buttonName(int button) {
    return button >= 1 && button <= 7 ? kButtonNames[button] : "";
}

int buttonFromName(std::string_view name) {
    for (int b = 1; b <= 7; ++b)
        if (iequals(kButtonNames[b], name)) return b;
    return 0;
}

void HeadlessHost::queueAnswer(std::string fragment, int button) {
    answers_.push_back({std::move(fragment), button});
}

int HeadlessHost::MsgBox(std::string_view text, int buttons, int icon, int defaultButton,
                         std::string_view title) {
    MsgBoxRecord record{std::string(text), std::string(title), buttons, icon, defaultButton, 0};
    auto match = std::find_if(answers_.begin(), answers_.end(), [&](const Answer& a) {
        return text.find(a.fragment) != std::string_view::npos;
    });
    const std::vector<int> allowed = buttonsOf(buttons);
    if (allowed.size() == 1) {  // OK only: acknowledged
        // A matching answer is spent here only when it is OK, so an answer queued for a later
        // question survives a notice.
        if (match != answers_.end() && match->button == vbOK) answers_.erase(match);
        record.answer = vbOK;
        boxes_.push_back(record);
        return vbOK;
    }
    // The box is recorded before any throw, with answer 0, so a run that aborts still lists the
    // box that stopped it.
    boxes_.push_back(record);
    if (match == answers_.end())
        throw HostAbort{"unanswered message box: \"" + std::string(text) + "\""};
    int answer = match->button;
    answers_.erase(match);
    if (std::find(allowed.begin(), allowed.end(), answer) == allowed.end())
        throw HostAbort{"answer " + buttonName(answer) + " is not a button of the message box: \"" +
                        std::string(text) + "\""};
    boxes_.back().answer = answer;
    return answer;
}

void HeadlessHost::RunModal(Form& form) {
    auto keep = form.keepAlive();
    while (form.shown()) {
        // Queued keys are played first and may close the form, hence the second check before
        // asking the pump.
        flushKeys();
        if (!form.shown()) break;
        if (!pump_ || !pump_())
            throw HostAbort{"no more actions while " + form.Name() + " is shown modally"};
    }
}

void HeadlessHost::SendKeys(std::string_view keys) {
    pendingKeys_ += keys;
}

void HeadlessHost::flushKeys() {
    // A key played here runs an input action whose return calls flushKeys again; the flag turns
    // that inner call into a no-op, so keys stay in order. The Reset guard clears the flag even
    // when a handler throws.
    if (flushing_) return;
    flushing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{flushing_};
    while (!pendingKeys_.empty()) {
        Form* form = activeForm();
        if (!form) {
            pendingKeys_.clear();
            break;
        }
        const SentKey sent = takeSentKey(pendingKeys_);
        const int shift = sent.shift, code = sent.code;
        const std::string& ch = sent.text;
        Control* target = form->ActiveControl();
        if (code == vbKeyTab)
            input::tab(*form, (shift & vbShiftMask) != 0);
        else if (target && code)
            input::key(*target, code, shift);
        else if (target && !ch.empty())
            input::type(*target, ch);
    }
}

void HeadlessHost::PopupMenu(Form& form, Menu& menu) {
    popups_.push_back({form.Name(), menu.Name()});
}

double HeadlessHost::StartProgram(std::string_view commandLine, int) {
    started_.emplace_back(commandLine);
    return static_cast<double>(started_.size());
}

}  // namespace siq::forms
