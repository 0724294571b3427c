// The checks: each expect line passes or fails once.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/control.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/resolve.h"
#include "script_session.h"
#include "suite/error_log_sinks.h"

namespace siq::script {

namespace {

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Message texts break lines with CR LF; scenarios write \n.
std::string plainLines(std::string s) {
    // Removes the CR of each CR LF pair, resuming at the same index since the string has shrunk by
    // one; e.g. "a\r\nb" becomes "a\nb".
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at))
        s.erase(at, 1);
    return s;
}

// The text a check compares: objects (a form's ActiveControl) by their name.
std::string textOf(const Variant& v) {
    // Non-object values compare by their string form. An object with a Name member compares by
    // that name, otherwise by its type name, and a null object gives an empty string.
    if (v.type() != VarType::Object) return v.toString();
    auto object = v.toObject();
    if (object && object->hasMember("Name")) return object->get("Name").toString();
    return object ? object->typeName() : "";
}

bool containsNoCase(const std::string& haystack, const std::string& needle) {
    return lowerAscii(haystack).find(lowerAscii(needle)) != std::string::npos;
}

}  // namespace

// A form exists when loaded or when the factory can make it; the shown/closed checks use this to
// tell a misspelt name (abort) from a failed check.
bool ScriptSession::formExists(const std::string& name) const {
    return forms::findLoaded(name) || forms::FormFactory::has(name);
}

void ScriptSession::expect(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    const std::string path = text(line.args[0]);
    const forms::Target target = forms::resolve(path);
    // As with set, a bare control is a scenario error that aborts, not a failed check.
    if (target.property.empty() && !target.isCell)
        throw forms::HostAbort{"expect: name a property or a cell: " + path};
    const std::string found = textOf(forms::readTarget(target));
    const std::string expected = text(line.args[1]);
    if (found == expected)
        pass();
    else
        fail("expect " + path, quote(expected), quote(found));
}

void ScriptSession::expectCount(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    // Compares the control's itemCount with the expected number, reporting the actual count on
    // failure.
    const int count = controlAt(line.args[0]).itemCount();
    const long expected = number(line.args[1]);
    if (count == expected)
        pass();
    else
        fail("expect-count " + line.args[0].text, std::to_string(expected) + " items",
             std::to_string(count));
}

void ScriptSession::expectMsg(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    const std::string expected = text(line.args[0]);
    const auto& boxes = host_.boxes();
    // Two watermarks index the host's growing list of message boxes. lastMessageCheck_ marks where
    // expect-no-msg will start looking. textChecked_ makes each text check need a box newer than
    // the previous one. Only the newest box is compared, so after two new boxes the second is
    // checked.
    lastMessageCheck_ = boxes.size();
    // With no box newer than the last text check, the check fails and the text watermark stays
    // where it was.
    if (boxes.size() <= textChecked_) {
        fail("expect-msg", quote(expected), "no new message box");
        return;
    }
    textChecked_ = boxes.size();
    const std::string found = plainLines(boxes.back().text);
    if (found == expected)
        pass();
    else
        fail("expect-msg", quote(expected), quote(found));
}

void ScriptSession::expectMsgTitle(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    const std::string expected = text(line.args[0]);
    const auto& boxes = host_.boxes();
    lastMessageCheck_ = boxes.size();
    // The title keeps its own watermark, so the same box can be checked once for its text and once
    // for its title.
    if (boxes.size() <= titleChecked_) {
        fail("expect-msg-title", quote(expected), "no new message box");
        return;
    }
    titleChecked_ = boxes.size();
    const std::string found = boxes.back().title;
    if (found == expected)
        pass();
    else
        fail("expect-msg-title", quote(expected), quote(found));
}

void ScriptSession::expectNoMsg(const ScriptLine& line) {
    requireArgs(line, 0, 0);
    const auto& boxes = host_.boxes();
    // Looks only at boxes raised since the last message check of any kind. On failure it quotes
    // the first new box and counts the rest, e.g. three new boxes give "\"first\" and 2 more".
    const size_t since = lastMessageCheck_;
    lastMessageCheck_ = boxes.size();
    if (boxes.size() == since) {
        pass();
        return;
    }
    std::string found = quote(plainLines(boxes[since].text));
    if (boxes.size() - since > 1)
        found += " and " + std::to_string(boxes.size() - since - 1) + " more";
    fail("expect-no-msg", "no message box", found);
}

void ScriptSession::expectShown(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    const std::string name = text(line.args[0]);
    // An unknown name aborts. A known form that is not loaded fails expect-shown but passes
    // expect-closed.
    if (!formExists(name)) throw forms::HostAbort{"unknown form " + name};
    const forms::Form* form = forms::findLoaded(name);
    if (form && form->shown())
        pass();
    else
        fail("expect-shown " + name, "shown", form ? "loaded, not shown" : "not loaded");
}

void ScriptSession::expectClosed(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    const std::string name = text(line.args[0]);
    if (!formExists(name)) throw forms::HostAbort{"unknown form " + name};
    const forms::Form* form = forms::findLoaded(name);
    if (!form || !form->shown())
        pass();
    else
        fail("expect-closed " + name, "not shown", "shown");
}

void ScriptSession::expectSql(const ScriptLine& line) {
    requireArgs(line, 2, 2);
    const std::string statement = text(line.args[0]);
    const std::string expected = text(line.args[1]);
    // The statement's single result, as text, must equal the expected text exactly.
    const std::string found = querySingle(statement, true);
    if (found == expected)
        pass();
    else
        fail("expect-sql " + quote(statement), quote(expected), quote(found));
}

void ScriptSession::expectFile(const ScriptLine& line) {
    requireArgs(line, 3, 3);
    const std::string name = text(line.args[0]);
    const long lineNumber = number(line.args[1]);
    const std::string expected = text(line.args[2]);
    // Lines count from 1; zero or a negative number aborts the scenario rather than failing the
    // check.
    if (lineNumber < 1) throw forms::HostAbort{"expect-file: lines count from 1"};
    const std::string what = "expect-file " + quote(name) + " line " + std::to_string(lineNumber);
    std::filesystem::path path(name);
    // Relative names are taken from the workspace folder in setup_.folder.
    if (path.is_relative()) path = std::filesystem::path(setup_.folder) / path;
    // Binary mode keeps any CR, and one trailing CR is stripped from the found line, so CR LF and
    // LF files compare alike.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(what, quote(expected), "no such file");
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string content = buffer.str();
    long current = 0;
    for (size_t start = 0; start < content.size();) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        if (++current == lineNumber) {
            std::string found = content.substr(start, end - start);
            if (!found.empty() && found.back() == '\r') found.pop_back();
            if (found == expected)
                pass();
            else
                fail(what, quote(expected), quote(found));
            return;
        }
        start = end + 1;
    }
    fail(what, quote(expected), "a file of " + std::to_string(current) + " lines");
}

void ScriptSession::expectLog(const ScriptLine& line) {
    requireArgs(line, 1, 1);
    const std::string expected = text(line.args[0]);
    // Flushed first so entries held back during a save's open transaction are in the table before
    // it is read.
    suite::flushPendingErrorRows();  // rows kept back while a save's transaction was open
    auto rs =
        connection_->Execute("select elRoutine, elDescription from sysErrorLog order by elId");
    int entries = 0;
    std::string last;
    for (; !rs->Eof(); rs->MoveNext()) {
        const std::string routine = rs->Fields(0).Value().toString();
        const std::string description = rs->Fields(1).Value().toString();
        // Passes on the first entry whose routine or description contains the text, ignoring ASCII
        // case; the recordset is closed on both the pass and the fail path.
        if (containsNoCase(routine, expected) || containsNoCase(description, expected)) {
            rs->Close();
            pass();
            return;
        }
        ++entries;
        last = routine + ": " + description;
    }
    rs->Close();
    // On failure, reports how many entries were scanned and quotes the last in elId order, or says
    // the log is empty.
    fail("expect-log", "an entry with " + quote(expected),
         entries == 0 ? "an empty log"
                      : std::to_string(entries) + " other entries, the last " + quote(last));
}

}  // namespace siq::script
