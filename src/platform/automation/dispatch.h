#pragma once
// Late binding: an object whose members are found by name (any letter case) and invoked by
// dispatch id, with arguments that a method may write back (by reference).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/member_layout.h"
#include "platform/automation/variant.h"

namespace siq {

enum class InvokeKind : uint16_t {
    Method = 1,
    PropertyGet = 2,
    PropertyPut = 4,
    PropertyPutRef = 8
};

class Dispatch : public std::enable_shared_from_this<Dispatch> {
  public:
    virtual ~Dispatch() = default;

    // The name errors report as their source ("CommonModule.clsCommonDB", "frmINV.txtRate").
    virtual std::string typeName() const = 0;
    // Raises AutomationError(err::UnknownName) for a name the object does not have.
    virtual DispId idOfName(std::string_view name) const = 0;
    virtual bool hasMember(std::string_view name) const;
    // Property puts pass the new value as the last argument.
    virtual Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) = 0;

    Variant get(std::string_view name);
    Variant get(std::string_view name, std::vector<Variant> args);
    void put(std::string_view name, Variant value);
    void putRef(std::string_view name, Variant value);
    // Arguments are passed by reference: what the method writes back is in args afterwards.
    Variant call(std::string_view name, std::vector<Variant>& args);
    template <class... A>
    Variant callv(std::string_view name, A&&... a) {
        std::vector<Variant> args{Variant(std::forward<A>(a))...};
        return call(name, args);
    }
};

// Creates an object by its ProgID through the class catalog; raises error 429 when unknown.
std::shared_ptr<Dispatch> CreateObject(std::string_view progId);

// A Dispatch whose members are registered one by one, usually in the constructor.
class DispatchObject : public Dispatch {
  public:
    using Getter = std::function<Variant(std::span<Variant>)>;
    using Setter = std::function<void(std::span<Variant>, const Variant&)>;
    using Method = std::function<Variant(std::span<Variant>)>;

    std::string typeName() const override { return typeName_; }
    DispId idOfName(std::string_view name) const override;
    bool hasMember(std::string_view name) const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

    // Names of the members in registration order (for listings and the type-library table).
    std::vector<std::string> memberNames() const;

  protected:
    explicit DispatchObject(std::string typeName) : typeName_(std::move(typeName)) {}
    void setTypeName(std::string name) { typeName_ = std::move(name); }

    // For objects made by the hundreds that late binding seldom reaches (controls, a list's
    // items): addMembers runs on the first lookup or call instead of in the constructor.
    void addMembersOnFirstUse() { membersPending_ = true; }
    virtual void addMembers() {}

    // id < 0 assigns the next free id.
    void addProperty(std::string name, std::function<Variant()> get,
                     std::function<void(const Variant&)> put = nullptr, DispId id = -1);
    // A property with arguments (an indexed property such as TextMatrix(row, col)).
    void addIndexedProperty(std::string name, Getter get, Setter put = nullptr, DispId id = -1);
    void addMethod(std::string name, Method fn, DispId id = -1);

  private:
    // This object's own closures, in the slots its layout gives the member names.
    struct Slot {
        Getter get;
        Setter put;
        Method method;
        std::function<Variant()> plainGet;
        std::function<void(const Variant&)> plainPut;
    };
    Slot& add(std::string_view name, DispId id);
    const Slot* find(DispId id, const std::string** name) const;
    const MemberLayout& layout() const;

    std::string typeName_;
    mutable bool membersPending_ = false;
    const MemberLayout* layout_ = MemberLayout::empty();
    std::vector<Slot> slots_;
};

std::string lowerAscii(std::string_view s);
bool iequals(std::string_view a, std::string_view b);

}  // namespace siq
