/*
 * Plays one parsed scenario against the component created here, on an open database connection.
 * run() installs the person's host with a pump and then runs lines in order. Every line goes
 * through runLine, which dispatches by command name to a handler. A form shown modally plays the
 * following lines through pumpNextLine, so the run loop and the pump share next_ as the position
 * in the file. Any line error becomes a HostAbort that ends the file. Checks add to result_, and
 * with trace on, lines, screens and boxes are echoed to out.
 */
#include "script_session.h"

#include <iostream>
#include <map>

#include "entry/component.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/ui_host.h"
#include "script_defaults.h"

namespace siq::script {

namespace {

constexpr const char* kProgId = "q7tx2045.clsSIQuotation";

std::string describe(const AutomationError& e) {
    // The source is added only when present, as in "description (source)".
    std::string text = e.description();
    if (!e.source().empty()) text += " (" + e.source() + ")";
    return text;
}

}  // namespace

ScriptSession::ScriptSession(SessionSetup setup, std::vector<ScriptLine> lines, std::ostream& out,
                             Person& person)
    : setup_(std::move(setup)), lines_(std::move(lines)), out_(out), person_(person) {
    // The connection is open before the component is created, so the workspace defaults receive a
    // live connection.
    connection_ = std::make_shared<ado::Connection>();
    connection_->Open(ado::connectionStringOf(setup_.databasePath));
    entry::initialiseComponent();
    component_ = CreateObject(kProgId);
    applyWorkspaceDefaults(*component_, connection_);
}

ScriptSession::~ScriptSession() {
    try {
        // A destructor must not throw, so a failing Close is swallowed.
        connection_->Close();
    } catch (...) {
        // closing is best effort: the file's result stands
    }
}

ScriptSession::Handler ScriptSession::handlerFor(const std::string& command) {
    // Built once. The lookup is exact, and the parser supplies lower-cased commands.
    static const std::map<std::string, Handler> handlers = {
        {"prop", &ScriptSession::prop},
        {"setting", &ScriptSession::setting},
        {"sql", &ScriptSession::sql},
        {"answer", &ScriptSession::answer},
        {"show", &ScriptSession::show},
        {"click", &ScriptSession::click},
        {"dblclick", &ScriptSession::dblclick},
        {"rclick", &ScriptSession::rclick},
        {"key", &ScriptSession::key},
        {"type", &ScriptSession::type},
        {"set", &ScriptSession::set},
        {"pick", &ScriptSession::pick},
        {"pick-data", &ScriptSession::pickData},
        {"row", &ScriptSession::row},
        {"focus", &ScriptSession::focus},
        {"leave", &ScriptSession::leave},
        {"menu", &ScriptSession::menu},
        {"close", &ScriptSession::close},
        {"expect", &ScriptSession::expect},
        {"expect-count", &ScriptSession::expectCount},
        {"expect-msg", &ScriptSession::expectMsg},
        {"expect-msg-title", &ScriptSession::expectMsgTitle},
        {"expect-no-msg", &ScriptSession::expectNoMsg},
        {"expect-shown", &ScriptSession::expectShown},
        {"expect-closed", &ScriptSession::expectClosed},
        {"expect-sql", &ScriptSession::expectSql},
        {"expect-file", &ScriptSession::expectFile},
        {"expect-log", &ScriptSession::expectLog},
    };
    auto found = handlers.find(command);
    return found == handlers.end() ? nullptr : found->second;
}

FileResult ScriptSession::run() {
    // The scope keeps this host active for the whole run. The lambda captures this, so the host
    // can play lines from inside modal loops.
    forms::HostScope scope(person_.host(host_, [this] { return pumpNextLine(); }));
    if (setup_.trace) out_ << setup_.fileName << ":\n";
    try {
        while (next_ < lines_.size()) runLine(lines_[next_++]);
        // Reports screens and boxes left by the last line.
        traceEvents();
    } catch (const forms::HostAbort& a) {
        // The remaining lines are skipped; abort counts the failure.
        abort(a.message);
    }
    // The warning goes to standard error, so the report on out stays unchanged.
    if (result_.passed + result_.failed == 0)  // a warning beside the report
        std::cerr << setup_.fileName << ": checked nothing (the file has no checks)\n";
    else if (setup_.trace)
        out_ << setup_.fileName << ": " << result_.passed << " passed, " << result_.failed
             << " failed\n";
    // Runs after a normal end and after an abort alike.
    forms::unloadAll();  // the next file starts with no screens
    try {
        person_.done();
    } catch (...) {
        // the file's result stands
    }
    return result_;
}

// The modal loop asks for the person's next action: the next line of the file.
bool ScriptSession::pumpNextLine() {
    // Running out of lines while a modal form still waits aborts the file and names the active
    // form.
    if (next_ >= lines_.size()) {
        forms::Form* active = forms::activeForm();
        throw forms::HostAbort{"the file ended while " + (active ? active->Name() : "a form") +
                               " is shown modally"};
    }
    runLine(lines_[next_++]);
    return true;
}

// Errors of a line abort the file. The abort is not a std::exception, so it passes the
// screens' error traps on its way out of the modal loops.
void ScriptSession::runLine(const ScriptLine& line) {
    // Set first, so failures and aborts, even for an unreadable line, report this line's number.
    current_ = &line;
    // A line that could not be parsed aborts only when it is reached.
    if (!line.error.empty()) throw forms::HostAbort{line.error};
    const Handler handler = handlerFor(line.command);
    if (!handler) throw forms::HostAbort{"unknown command '" + line.command + "'"};
    traceLine(line);
    // A HostAbort from the handler passes through unchanged. Other errors are wrapped with the
    // command name, and afterLine runs only when the handler succeeded.
    try {
        (this->*handler)(line);
        person_.afterLine();
        traceEvents();
    } catch (const AutomationError& e) {
        throw forms::HostAbort{line.command + ": " + describe(e)};
    } catch (const std::exception& e) {
        throw forms::HostAbort{line.command + ": " + e.what()};
    }
}

void ScriptSession::pass() {
    ++result_.passed;
    if (setup_.trace) out_ << "      ok\n";
}

void ScriptSession::traceEvents() {
    if (!setup_.trace) return;
    const forms::Form* active = forms::activeForm();
    const std::string name = active ? active->Name() : "";
    // A screen line is printed only when the active form's name changes to a non-empty one. Having
    // no form resets the name, so reopening the same form is told again.
    if (name != tracedForm_ && !name.empty()) out_ << "    [screen " << name << "]\n";
    tracedForm_ = name;
    const auto& boxes = host_.boxes();
    // tracedBoxes_ is the index of the first box not yet told.
    for (; tracedBoxes_ < boxes.size(); ++tracedBoxes_) {
        const forms::MsgBoxRecord& b = boxes[tracedBoxes_];
        std::string text;  // line breaks as a scenario writes them
        for (size_t i = 0; i < b.text.size(); ++i) {
            // A CR LF pair becomes a single \n, so "a\r\nb" prints as a\nb. A lone CR or LF also
            // prints as \n.
            if (b.text[i] == '\r' && i + 1 < b.text.size() && b.text[i + 1] == '\n') continue;
            text += b.text[i] == '\n' || b.text[i] == '\r' ? std::string("\\n")
                                                           : std::string(1, b.text[i]);
        }
        out_ << "    [box \"" << b.title << "\": " << text << "]\n";
    }
}

void ScriptSession::traceLine(const ScriptLine& line) {
    if (!setup_.trace) return;
    traceEvents();
    out_ << "  " << line.number << ": " << line.command;
    for (const Value& v : line.args) {
        // A word is quoted when it is empty or holds a blank, tab, quote or #. sql values are
        // always quoted after "=sql".
        const bool plain = !v.text.empty() && v.text.find_first_of(" \t\"#") == std::string::npos;
        out_ << ' ' << (v.fromSql ? "=sql " : "")
             << (plain && !v.fromSql ? v.text : "\"" + v.text + "\"");
    }
    out_ << "\n";
}

void ScriptSession::fail(const std::string& what, const std::string& expected,
                         const std::string& found) {
    ++result_.failed;
    out_ << setup_.fileName << ":" << (current_ ? current_->number : 0) << ": " << what
         << ": expected " << expected << ", found " << found << "\n";
}

void ScriptSession::abort(const std::string& message) {
    // An abort also counts as a failure.
    ++result_.failed;
    result_.aborted = true;
    out_ << setup_.fileName << ":" << (current_ ? current_->number : 0) << ": aborted: " << message
         << "\n";
}

void ScriptSession::requireArgs(const ScriptLine& line, size_t min, size_t max) const {
    // Both bounds are inclusive.
    if (line.args.size() < min || line.args.size() > max)
        throw forms::HostAbort{line.command + ": wrong number of words"};
}

std::string ScriptSession::text(const Value& v) {
    // Uses unmarked results, so a null or a missing row reads as "".
    return v.fromSql ? querySingle(v.text, false) : v.text;
}

long ScriptSession::number(const Value& v) {
    const std::string t = text(v);
    double n = 0;
    // The value must be whole: "3.0" gives 3, while "2.5" aborts because 2 differs from 2.5.
    if (!parseNumber(t, n) || n != static_cast<double>(static_cast<long>(n)))
        throw forms::HostAbort{"not a whole number: \"" + t + "\""};
    return static_cast<long>(n);
}

// The first field of the first row as text. marked: NULL for a null, EMPTY for no row;
// else both are "".
std::string ScriptSession::querySingle(const std::string& statement, bool marked) {
    auto rs = connection_->Execute(statement);
    // No recordset, a closed one (state 0), no fields or no rows all count as the empty case.
    if (!rs || rs->State() == 0 || rs->FieldCount() == 0 || rs->Eof()) return marked ? "EMPTY" : "";
    // The value is taken before the recordset is closed.
    const Variant v = rs->Fields(0).Value();
    rs->Close();
    if (v.isNull()) return marked ? "NULL" : "";
    return v.toString();
}

}  // namespace siq::script
