#pragma once
// The component (ProgID, late-bound members); screens call it through its proxy user_auditing.h.
// PosUserAuditing.clsUserAuditing: the user's session (shop, user, interface, login time),
// screen snapshots for "has anything changed", and one sysUserAudit row per recorded action.
//
// OpenObject (connection, kind, shop, user, interface, time) remembers the session and hands
// the connection back unchanged, open or not: the caller takes what comes back as its shared
// connection. SaveInToTag keeps its snapshot in the component (the screens use the form's own
// Tag as their "loaded" mark); DataChanged is false for a form without a snapshot, or whose
// snapshot was taken of an earlier instance that has since been unloaded.
// SaveUserAuditingInfo takes either shape its callers use:
//     (document id, document number, flag, action letter)            - e.g. "D" for a deletion
//     (form, entry mode, code, flag, document number, document id)   - the save
#include <map>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"
#include "suite/form_snapshot.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class Form;
}

namespace siq::suite {

struct AuditEntry {
    std::string formName;  // "" when the caller gave no form
    Variant documentId;    // a number, or Empty
    std::string documentNo;
    std::string action;  // the action letter, or the entry mode's first letter
    std::string mode;    // the entry mode, "" for a lettered action
};

class ClsUserAuditing : public DispatchObject {
  public:
    static constexpr const char* kProgId = "PosUserAuditing.clsUserAuditing";

    ClsUserAuditing();

    void openObject(std::shared_ptr<ado::Connection> conn, long shop, long user, long interfaceId,
                    Date when);
    Date loggedTime() const { return loggedTime_; }
    void setLoggedTime(Date d) { loggedTime_ = d; }
    void saveInToTag(forms::Form& form);
    bool dataChanged(forms::Form& form) const;
    void saveAuditingInfo(const AuditEntry& entry);

  private:
    struct Kept {
        std::weak_ptr<forms::Form> owner;
        bool owned = false;  // the form lived in the form catalog when the snapshot was taken
        FormSnapshot values;
    };
    void registerMembers();

    std::shared_ptr<ado::Connection> connection_;
    long shop_ = 0, user_ = 0, interface_ = 0;
    Date loggedTime_{};
    std::map<std::string, Kept> snapshots_;  // lower-cased form name
};

}  // namespace siq::suite
