#pragma once
// clsSIQuotation: the component's one public class. A host sets the caller's context through
// its properties and calls Show, which runs the register until the user closes it.
#include <array>
#include <memory>
#include <string>

#include "entry/type_library.h"
#include "platform/automation/dispatch.h"

namespace siq::ado {
class Connection;
}

namespace siq::entry {

class ClsSIQuotation : public Dispatch {
  public:
    ClsSIQuotation();

    std::string typeName() const override;
    DispId idOfName(std::string_view name) const override;
    bool hasMember(std::string_view name) const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

    // Blocks until the register is closed; returns at once when the project key is wrong.
    void Show();

    std::shared_ptr<ado::Connection> adocon();

  private:
    void reportMissingProjectKey();
    static constexpr size_t kPropertyCount = kTypeLibrary.members.size() - 1;

    Variant getProperty(size_t index);
    void putProperty(size_t index, InvokeKind kind, const Variant& value);
    const Variant& value(std::string_view name) const;

    std::array<Variant, kPropertyCount> values_;  // indexed like kTypeLibrary.members
    std::shared_ptr<ado::Connection> adocon_;
};

}  // namespace siq::entry
