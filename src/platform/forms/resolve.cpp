/*
 * Turns a dotted path into a Target and reads or writes through it. The first segment names a
 * form; the second names a control, a cell written name[row][col], or a member of the form itself.
 * Any later segments form a property chain walked by late binding. Cells go straight to the
 * control's cell and setCell. Properties invoke a get, or a put with the value appended to the
 * arguments.
 */
#include "platform/forms/resolve.h"

#include <vector>

#include "platform/automation/error.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/form_catalog.h"

namespace siq::forms {

namespace {

// The full path is the error's source, and the message names which kind of name was missing.
[[noreturn]] void unknown(std::string_view what, std::string_view path) {
    throw AutomationError(err::UnknownName, std::string(path),
                          std::string(what) + " not found: " + std::string(path));
}

// "a.b(1).c": splits on dots outside parentheses and quotes.
std::vector<std::string> splitPath(std::string_view path) {
    // Starting with one empty part means dots only ever open new parts. For example,
    // frm.Item("a.b").Tag gives frm, Item("a.b") and Tag, because that dot sits inside parentheses
    // and quotes.
    std::vector<std::string> parts(1);
    int depth = 0;
    bool quoted = false;
    for (char ch : path) {
        if (ch == '"') quoted = !quoted;
        if (!quoted && ch == '(') ++depth;
        if (!quoted && ch == ')') --depth;
        if (ch == '.' && depth == 0 && !quoted)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

// "Name(1, \"k\")" -> name and its arguments (numbers or quoted texts).
std::string splitArgs(std::string_view segment, std::vector<Variant>& args) {
    auto open = segment.find('(');
    // A segment without '(' or not ending in ')' is the name alone and adds no arguments.
    if (open == std::string_view::npos || segment.back() != ')') return std::string(segment);
    std::string_view inner = segment.substr(open + 1, segment.size() - open - 2);
    size_t i = 0;
    while (i < inner.size()) {
        while (i < inner.size() && inner[i] == ' ') ++i;
        if (i < inner.size() && inner[i] == '"') {
            size_t close = inner.find('"', i + 1);
            // An unclosed quote makes the rest of the argument list one text.
            if (close == std::string_view::npos) close = inner.size();
            args.emplace_back(std::string(inner.substr(i + 1, close - i - 1)));
            // Skips to the comma after the closing quote; npos when there is none, which ends the
            // loop at the break below.
            i = inner.find(',', close);
        } else {
            size_t comma = inner.find(',', i);
            std::string_view token =
                inner.substr(i, comma == std::string_view::npos ? inner.npos : comma - i);
            while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
            double number;
            // Whole numbers become long long, others double, and a token parseNumber refuses stays
            // text: 2 gives 2, 1.5 gives 1.5, abc gives the text abc.
            if (parseNumber(token, number) && number == static_cast<int64_t>(number))
                args.emplace_back(static_cast<long long>(number));
            else if (parseNumber(token, number))
                args.emplace_back(number);
            else
                args.emplace_back(std::string(token));
            i = comma;
        }
        // npos means the last argument was taken; otherwise step past the comma.
        if (i == std::string_view::npos) break;
        ++i;
    }
    return std::string(segment.substr(0, open));
}

// "lvw[2][0]" -> "lvw", 2, 0
bool splitCell(std::string& name, int& row, int& col) {
    // Needs exactly two bracketed numbers running to the end of the name. lvw[2][0] gives row 2
    // and col 0 and leaves lvw, while lvw[2] or lvw[2][0]x is no cell and the name stays
    // unchanged.
    auto open = name.find('[');
    if (open == std::string::npos) return false;
    int values[2] = {0, 0};
    size_t at = open;
    for (int& v : values) {
        if (at >= name.size() || name[at] != '[') return false;
        size_t close = name.find(']', at);
        if (close == std::string::npos) return false;
        double number;
        if (!parseNumber(std::string_view(name).substr(at + 1, close - at - 1), number))
            return false;
        // The cast cuts fractions, so [1.9] gives 1.
        v = static_cast<int>(number);
        at = close + 1;
    }
    if (at != name.size()) return false;
    row = values[0];
    col = values[1];
    // The name is shortened only after both numbers parsed.
    name.erase(open);
    return true;
}

std::string joinFrom(const std::vector<std::string>& parts, size_t from) {
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        // Parts from past the end give an empty text, which marks the target as the object itself.
        if (!out.empty()) out += '.';
        out += parts[i];
    }
    return out;
}

std::shared_ptr<Dispatch> objectOf(const Target& t) {
    // A null control means the target is the form itself.
    return t.control ? t.control->object() : t.form->object();
}

// Walks all but the last segment of the property path; returns the object and the last
// segment (name and arguments).
std::shared_ptr<Dispatch> walk(const Target& t, std::string& last, std::vector<Variant>& args) {
    std::shared_ptr<Dispatch> obj = objectOf(t);
    auto parts = splitPath(t.property);
    // Each segment but the last is read as a property get with its own arguments and must yield an
    // object; otherwise ObjectRequired names that segment.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::vector<Variant> a;
        std::string name = splitArgs(parts[i], a);
        Variant v = obj->invoke(obj->idOfName(name), InvokeKind::PropertyGet, a);
        obj = v.toObject();
        if (!obj) throw AutomationError(err::ObjectRequired, name, "Object required");
    }
    last = splitArgs(parts.back(), args);
    return obj;
}

}  // namespace

Target resolve(std::string_view path, bool create) {
    auto parts = splitPath(path);
    Target t;
    // With create the form comes from byName; otherwise findLoaded's result is used and checked
    // for null below.
    t.form = create ? &byName(parts[0]) : findLoaded(parts[0]);
    if (!t.form) unknown("form", path);
    // A bare form name targets the form object with an empty property.
    if (parts.size() == 1) return t;
    std::string name = parts[1];
    // The cell suffix is stripped before the control lookup, so lvw[2][0] looks up lvw.
    t.isCell = splitCell(name, t.row, t.col);
    t.control = t.form->control(name);
    // With no such control, a cell path fails. Otherwise the segment, without its arguments, must
    // be a member of the form's own dispatch object, and the path from that segment on becomes the
    // property.
    if (!t.control) {
        if (t.isCell) unknown("control", path);
        std::vector<Variant> ignored;
        if (!t.form->DispatchObject::hasMember(splitArgs(name, ignored)))
            unknown("control or property", path);
        t.property = joinFrom(parts, 1);
        return t;
    }
    // A cell is a leaf: nothing may follow it.
    if (t.isCell && parts.size() > 2) unknown("property", path);
    t.property = joinFrom(parts, 2);
    return t;
}

Variant readTarget(const Target& t) {
    if (t.isCell) return t.control->cell(t.row, t.col);
    // An empty property reads the control's or form's dispatch object itself.
    if (t.property.empty()) return Variant(objectOf(t));
    std::string last;
    std::vector<Variant> args;
    auto obj = walk(t, last, args);
    return obj->invoke(obj->idOfName(last), InvokeKind::PropertyGet, args);
}

void writeTarget(const Target& t, const Variant& value) {
    if (t.isCell) {
        t.control->setCell(t.row, t.col, value);
        return;
    }
    // The object itself cannot be assigned to, only its properties or cells.
    if (t.property.empty())
        throw AutomationError(err::InvalidProcedureCall,
                              t.control ? t.control->typeName() : t.form->Name(),
                              "Invalid procedure call or argument");
    std::string last;
    std::vector<Variant> args;
    auto obj = walk(t, last, args);
    // The value goes after the index arguments, so writing SubItems(2) puts with (2, value).
    args.push_back(value);
    obj->invoke(obj->idOfName(last), InvokeKind::PropertyPut, args);
}

Variant getPath(std::string_view path) {
    return readTarget(resolve(path));
}
void setPath(std::string_view path, const Variant& value) {
    writeTarget(resolve(path), value);
}

}  // namespace siq::forms
