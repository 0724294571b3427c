/*
 * Gives Dispatch its by-name helpers, which resolve a name with idOfName and pass the arguments to
 * invoke. It also implements DispatchObject: names and ids live in a MemberLayout that other
 * objects may share, and the closures live in this object's slots_, one per layout slot.
 * Registration grows the layout one member at a time. Lookups and calls go through layout(), which
 * first runs any deferred addMembers.
 */
#include "platform/automation/dispatch.h"

#include <cctype>

#include "platform/automation/error.h"

namespace siq {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which it does not accept.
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
        // A name is present exactly when idOfName does not raise AutomationError.
        idOfName(name);
        return true;
    } catch (const AutomationError&) {
        return false;
    }
}

Variant Dispatch::get(std::string_view name) {
    return invoke(idOfName(name), InvokeKind::PropertyGet, {});
}

Variant Dispatch::get(std::string_view name, std::vector<Variant> args) {
    return invoke(idOfName(name), InvokeKind::PropertyGet, args);
}

void Dispatch::put(std::string_view name, Variant value) {
    // A put is a one-argument call whose only argument is the new value, so the value comes last.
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

const MemberLayout& DispatchObject::layout() const {
    if (membersPending_) {
        // The flag is cleared before addMembers runs, so a lookup made inside it does not start it
        // again; const_cast is needed because registering changes layout_ and slots_.
        membersPending_ = false;
        const_cast<DispatchObject*>(this)->addMembers();
    }
    return *layout_;
}

DispId DispatchObject::idOfName(std::string_view name) const {
    const auto& table = layout().table();
    auto it = table.byName.find(lowerAscii(name));
    if (it == table.byName.end())
        throw AutomationError(
            err::UnknownName, typeName_,
            "Object doesn't support this property or method: " + std::string(name));
    return table.entries[it->second].id;
}

bool DispatchObject::hasMember(std::string_view name) const {
    return layout().table().byName.count(lowerAscii(name)) != 0;
}

std::vector<std::string> DispatchObject::memberNames() const {
    std::vector<std::string> names;
    for (const auto& m : layout().table().entries) names.push_back(m.name);
    return names;
}

DispatchObject::Slot& DispatchObject::add(std::string_view name, DispId id) {
    layout_ = layout_->with(name, id);
    const size_t at = layout_->slot();
    // A slot below the current count means the name was registered before, so its old closures are
    // cleared and only the new ones remain.
    if (at < slots_.size()) {  // a later registration replaces an earlier one
        slots_[at] = Slot{};
        return slots_[at];
    }
    // The first registration reserves the most slots any layout grown from here has needed, so
    // later objects of the same class allocate once.
    if (slots_.empty()) slots_.reserve(layout_->peakSize());
    return slots_.emplace_back();
}

void DispatchObject::addProperty(std::string name, std::function<Variant()> get,
                                 std::function<void(const Variant&)> put, DispId id) {
    Slot& m = add(name, id);
    m.plainGet = std::move(get);
    m.plainPut = std::move(put);
}

void DispatchObject::addIndexedProperty(std::string name, Getter get, Setter put, DispId id) {
    Slot& m = add(name, id);
    m.get = std::move(get);
    m.put = std::move(put);
}

void DispatchObject::addMethod(std::string name, Method fn, DispId id) {
    add(name, id).method = std::move(fn);
}

const DispatchObject::Slot* DispatchObject::find(DispId id, const std::string** name) const {
    const auto& entries = layout().table().entries;
    // Entries and slots_ share indexes, so an entry's position finds its closures.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id) {
            *name = &entries[i].name;
            return &slots_[i];
        }
    return nullptr;
}

Variant DispatchObject::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    const std::string* name = nullptr;
    const Slot* m = find(id, &name);
    if (!m) throw AutomationError(err::MemberNotFoundDisp, typeName_, "Member not found");
    // A plain getter is preferred; otherwise the indexed getter receives all arguments as indexes.
    const auto get = [&]() -> Variant { return m->plainGet ? m->plainGet() : m->get(args); };
    const bool gets = m->plainGet || m->get;
    switch (kind) {
        case InvokeKind::Method:
            if (m->method) return m->method(args);
            if (gets) return get();  // reading a property as a call is allowed
            break;
        case InvokeKind::PropertyGet:
            if (gets) return get();
            if (m->method) return m->method(args);
            break;
        case InvokeKind::PropertyPut:
        case InvokeKind::PropertyPutRef:
            if (m->plainPut && !args.empty()) {
                m->plainPut(args.back());
                return Variant();
            }
            if (m->put && !args.empty()) {
                // The leading arguments are the indexes and the last is the value: TextMatrix(2,
                // 3) = "x" arrives as [2, 3, "x"] and calls put([2, 3], "x").
                m->put(args.first(args.size() - 1), args.back());
                return Variant();
            }
            break;
    }
    // Reached when the member exists but has no closure for this kind of call, such as a put on a
    // property registered without one.
    throw AutomationError(err::MemberNotFound, typeName_,
                          "Object doesn't support this property or method: " + *name);
}

}  // namespace siq
