/*
 * Implements clsUserAuditing. OpenObject stores the connection, shop, user, interface and logged
 * time used by every later audit row, and shares the connection. SaveInToTag keeps a snapshot of a
 * form's values keyed by its lower-cased name, and DataChanged compares a fresh snapshot with that
 * kept one. SaveUserAuditingInfo accepts two argument layouts and writes one sysUserAudit row per
 * call.
 */
#include "suite/cls_user_auditing.h"

#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/forms/form.h"
#include "suite/component_args.h"
#include "suite/suite_context.h"

namespace siq::suite {

namespace {

Variant textOrNull(const std::string& s) {
    // Empty text is stored as NULL rather than as an empty string.
    return s.empty() ? Variant::null() : Variant(s);
}

// The cancellation passes the id as text; a document id is a whole number or nothing.
Variant documentIdOf(const Variant& v) {
    const long id = longOr(v, -1);
    // A negative id, or text longOr cannot read, yields Empty, and that Empty is what gets stored.
    return id >= 0 ? Variant(id) : Variant();
}

}  // namespace

ClsUserAuditing::ClsUserAuditing() : DispatchObject(kProgId) {
    registerMembers();
}

void ClsUserAuditing::openObject(std::shared_ptr<ado::Connection> conn, long shop, long user,
                                 long interfaceId, Date when) {
    connection_ = std::move(conn);
    setSharedConnection(connection_);
    shop_ = shop;
    user_ = user;
    interface_ = interfaceId;
    loggedTime_ = when;
}

void ClsUserAuditing::saveInToTag(forms::Form& form) {
    // keepAlive ties the snapshot to this form instance; a form that returns none is later matched
    // by name alone.
    auto owner = form.keepAlive();
    snapshots_[lowerAscii(form.Name())] = Kept{owner, owner != nullptr, takeSnapshot(form)};
}

bool ClsUserAuditing::dataChanged(forms::Form& form) const {
    auto it = snapshots_.find(lowerAscii(form.Name()));
    // A form that was never snapshotted counts as unchanged.
    if (it == snapshots_.end()) return false;
    const Kept& kept = it->second;
    // If the kept instance is gone or another form of the same name has taken its place, the
    // snapshot is stale and reports unchanged.
    if (kept.owned && kept.owner.lock() != form.keepAlive()) return false;
    return takeSnapshot(form) != kept.values;
}

void ClsUserAuditing::saveAuditingInfo(const AuditEntry& e) {
    // The own connection is used while it is open; otherwise the shared one is used.
    auto conn = connection_ && connection_->State() == 1 ? connection_ : sharedConnection();
    if (!conn) raiseNoConnection(typeName());
    // Bound rather than spelled into the text, so every save reuses one prepared statement.
    static const std::vector<std::string> columns = {
        "uaTime",     "uaLoggedTime", "uaShopId",     "uaUserId", "uaInterfaceId",
        "uaFormName", "uaDocumentId", "uaDocumentNo", "uaAction", "uaMode"};
    const Variant values[] = {Variant(now()),    Variant(loggedTime_),  Variant(shop_),
                              Variant(user_),    Variant(interface_),   textOrNull(e.formName),
                              e.documentId,      Variant(e.documentNo), textOrNull(e.action),
                              textOrNull(e.mode)};
    // The values must stay in the same order as columns, because they are bound by position.
    conn->prepareInsert("sysUserAudit", columns)->insert(values);
}

void ClsUserAuditing::registerMembers() {
    addMethod("OpenObject", [this](std::span<Variant> a) {
        const Variant when = argAt(a, 5);
        // A missing or NULL time records the current time as the logged time; argument 1 is not
        // read.
        openObject(connectionOf(argAt(a, 0)), longOr(argAt(a, 2), 0), longOr(argAt(a, 3), 0),
                   longOr(argAt(a, 4), 0), when.isEmpty() || when.isNull() ? now() : when.toDate());
        // a[0] is handed back as it came
        return Variant(true);
    });
    addProperty(
        "LoggedTime", [this] { return Variant(loggedTime_); },
        [this](const Variant& v) { loggedTime_ = v.toDate(); });
    addMethod("SaveInToTag", [this](std::span<Variant> a) {
        saveInToTag(objectAs<forms::Form>(argAt(a, 0), typeName()));
        return Variant();
    });
    addMethod("DataChanged", [this](std::span<Variant> a) {
        return Variant(dataChanged(objectAs<forms::Form>(argAt(a, 0), typeName())));
    });
    addMethod("SaveUserAuditingInfo", [this](std::span<Variant> a) {
        AuditEntry e;
        // An object as the first argument selects the form layout (form, mode, -, -, number, id);
        // otherwise the layout is id, number, -, action.
        if (argAt(a, 0).type() == VarType::Object) {
            e.formName = objectAs<forms::Form>(a[0], typeName()).Name();
            e.mode = argAt(a, 1).toString();
            // The action is the mode's first character, so mode 'Edit' gives 'E'; an empty mode
            // gives an empty action, which is stored as NULL.
            e.action = e.mode.substr(0, 1);
            e.documentNo = argAt(a, 4).toString();
            e.documentId = documentIdOf(argAt(a, 5));
        } else {
            e.documentId = documentIdOf(argAt(a, 0));
            e.documentNo = argAt(a, 1).toString();
            e.action = argAt(a, 3).toString();
        }
        saveAuditingInfo(e);
        return Variant(true);
    });
}

}  // namespace siq::suite
