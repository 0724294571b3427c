#pragma once
// The typed handle on PosUserAuditing.clsUserAuditing; calls go through late binding.
#include <memory>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class Form;
}

namespace siq::suite {

class UserAuditing {
  public:
    UserAuditing();
    explicit UserAuditing(std::shared_ptr<Dispatch> object);

    // conn is replaced by the connection the component hands back.
    void openObject(std::shared_ptr<ado::Connection>& conn, long shop, long user, long interfaceId,
                    Date when);
    Date loggedTime();
    void setLoggedTime(Date when);
    void saveInToTag(forms::Form& form);
    bool dataChanged(forms::Form& form);
    // The cancellation's shape: document id, number, action letter ("D").
    void saveUserAuditingInfo(std::string_view documentId, std::string_view documentNo,
                              std::string_view action);
    // The save's shape: the screen, its entry mode, then the component's code and flag.
    void saveUserAuditingInfo(forms::Form& form, std::string_view mode, long code, bool flag,
                              std::string_view documentNo, long documentId);

    const std::shared_ptr<Dispatch>& object() const { return object_; }

  private:
    std::shared_ptr<Dispatch> object_;
};

}  // namespace siq::suite
