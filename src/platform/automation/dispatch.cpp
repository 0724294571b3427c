#include "platform/automation/dispatch.h"

#include <cctype>

#include "platform/automation/error.h"

namespace siq {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool Dispatch::hasMember(std::string_view name) const {
    try {
        idOfName(name);
        return true;
    } catch (const AutomationError&) {
        return false;
    }
}

Variant Dispatch::get(std::string_view name) { return invoke(idOfName(name), InvokeKind::PropertyGet, {}); }

Variant Dispatch::get(std::string_view name, std::vector<Variant> args) {
    return invoke(idOfName(name), InvokeKind::PropertyGet, args);
}

void Dispatch::put(std::string_view name, Variant value) {
    Variant args[1] = {std::move(value)};
    invoke(idOfName(name), InvokeKind::PropertyPut, args);
}

void Dispatch::putRef(std::string_view name, Variant value) {
    Variant args[1] = {std::move(value)};
    invoke(idOfName(name), InvokeKind::PropertyPutRef, args);
}

Variant Dispatch::call(std::string_view name, std::vector<Variant>& args) {
    return invoke(idOfName(name), InvokeKind::Method, args);
}

DispId DispatchObject::idOfName(std::string_view name) const {
    auto it = byName_.find(lowerAscii(name));
    if (it == byName_.end())
        throw AutomationError(err::UnknownName, typeName_,
                              "Object doesn't support this property or method: " + std::string(name));
    return members_[it->second].id;
}

bool DispatchObject::hasMember(std::string_view name) const {
    return byName_.count(lowerAscii(name)) != 0;
}

std::vector<std::string> DispatchObject::memberNames() const {
    std::vector<std::string> names;
    for (const auto& m : members_) names.push_back(m.name);
    return names;
}

DispatchObject::Member& DispatchObject::add(std::string name, DispId id) {
    if (id < 0) id = nextId_;
    if (id >= nextId_) nextId_ = id + 1;
    const std::string key = lowerAscii(name);
    auto it = byName_.find(key);
    if (it != byName_.end()) {  // a later registration replaces an earlier one
        Member& m = members_[it->second];
        m = Member{std::move(name), id, nullptr, nullptr, nullptr};
        return m;
    }
    byName_[key] = members_.size();
    members_.push_back(Member{std::move(name), id, nullptr, nullptr, nullptr});
    return members_.back();
}

void DispatchObject::addProperty(std::string name, std::function<Variant()> get,
                                 std::function<void(const Variant&)> put, DispId id) {
    Member& m = add(std::move(name), id);
    if (get) m.get = [g = std::move(get)](std::span<Variant>) { return g(); };
    if (put) m.put = [p = std::move(put)](std::span<Variant>, const Variant& v) { p(v); };
}

void DispatchObject::addIndexedProperty(std::string name, Getter get, Setter put, DispId id) {
    Member& m = add(std::move(name), id);
    m.get = std::move(get);
    m.put = std::move(put);
}

void DispatchObject::addMethod(std::string name, Method fn, DispId id) {
    add(std::move(name), id).method = std::move(fn);
}

const DispatchObject::Member* DispatchObject::find(DispId id) const {
    for (const auto& m : members_)
        if (m.id == id) return &m;
    return nullptr;
}

Variant DispatchObject::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    const Member* m = find(id);
    if (!m)
        throw AutomationError(err::MemberNotFoundDisp, typeName_, "Member not found");
    switch (kind) {
        case InvokeKind::Method:
            if (m->method) return m->method(args);
            if (m->get) return m->get(args);  // reading a property as a call is allowed
            break;
        case InvokeKind::PropertyGet:
            if (m->get) return m->get(args);
            if (m->method) return m->method(args);
            break;
        case InvokeKind::PropertyPut:
        case InvokeKind::PropertyPutRef:
            if (m->put && !args.empty()) {
                m->put(args.first(args.size() - 1), args.back());
                return Variant();
            }
            break;
    }
    throw AutomationError(err::MemberNotFound, typeName_,
                          "Object doesn't support this property or method: " + m->name);
}

}  // namespace siq
