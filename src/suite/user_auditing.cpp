#include "suite/user_auditing.h"

#include <vector>

#include "platform/ado/connection.h"
#include "platform/forms/form.h"

namespace siq::suite {

UserAuditing::UserAuditing() : object_(CreateObject("PosUserAuditing.clsUserAuditing")) {}
UserAuditing::UserAuditing(std::shared_ptr<Dispatch> object) : object_(std::move(object)) {}

void UserAuditing::openObject(std::shared_ptr<ado::Connection>& conn, long shop, long user,
                              long interfaceId, Date when) {
    std::vector<Variant> args{conn ? Variant(conn) : Variant(),
                              Variant(1),
                              Variant(shop),
                              Variant(user),
                              Variant(interfaceId),
                              Variant(when)};
    object_->call("OpenObject", args);
    conn = std::dynamic_pointer_cast<ado::Connection>(args[0].toObject());
}

Date UserAuditing::loggedTime() {
    return object_->get("LoggedTime").toDate();
}

void UserAuditing::setLoggedTime(Date when) {
    object_->put("LoggedTime", when);
}

void UserAuditing::saveInToTag(forms::Form& form) {
    object_->callv("SaveInToTag", form.object());
}

bool UserAuditing::dataChanged(forms::Form& form) {
    return object_->callv("DataChanged", form.object()).toBool();
}

void UserAuditing::saveUserAuditingInfo(std::string_view documentId, std::string_view documentNo,
                                        std::string_view action) {
    object_->callv("SaveUserAuditingInfo", documentId, documentNo, true, action);
}

void UserAuditing::saveUserAuditingInfo(forms::Form& form, std::string_view mode, long code,
                                        bool flag, std::string_view documentNo, long documentId) {
    object_->callv("SaveUserAuditingInfo", form.object(), mode, code, flag, documentNo, documentId);
}

}  // namespace siq::suite
