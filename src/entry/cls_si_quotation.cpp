/*
 * Serves the late-bound quotation object from the members listed in kTypeLibrary. idOfName and
 * memberById map names and ids to entries. invoke checks the call kind and the argument count,
 * then reads or writes the member's slot in values_, or runs Show for a method member. Puts
 * convert values by the rules of convertTo, while the connection member lives in adocon_ and is
 * created empty on first read. Show goes on only when strProjectKey matches the configured key,
 * then copies the properties into the shared caller context and calls showRegisterModal.
 */
#include "entry/cls_si_quotation.h"

#include <limits>

#include "common/caller_context.h"
#include "common/error_log.h"
#include "entry/project_key.h"
#include "entry/register_launch.h"
#include "platform/ado/connection.h"
#include "platform/automation/error.h"
#include "suite/error_tracker.h"

namespace siq::entry {

namespace {

constexpr std::string_view kSource = kTypeLibrary.progId;

const TypeLibMember* memberById(DispId id) {
    for (const auto& m : kTypeLibrary.members)
        if (m.dispId == id) return &m;
    return nullptr;
}

size_t indexOf(const TypeLibMember& m) {
    // Pointer difference gives the member's position, which getProperty and putProperty use as its
    // slot in values_.
    return static_cast<size_t>(&m - kTypeLibrary.members.data());
}

AutomationError memberNotFound() {
    return AutomationError(err::MemberNotFoundDisp, std::string(kSource), "Member not found");
}

template <class Int>
Variant toInteger(const Variant& v) {
    const int64_t i = v.toInt();
    // The range is checked against the target width, so 40000 into Int16 raises Overflow, but the
    // result is always stored as int.
    if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max())
        throw AutomationError(err::Overflow, "", "Overflow");
    return Variant(static_cast<int>(i));
}

// The conversion late binding applies when a value is assigned to a typed property.
Variant convertTo(MemberType type, const Variant& v) {
    switch (type) {
        case MemberType::String:
            // Null is refused only for strings.
            if (v.isNull()) throw AutomationError(err::InvalidUseOfNull, "", "Invalid use of Null");
            return Variant(v.toString());
        case MemberType::Date:
            return Variant(v.toDate());
        case MemberType::Int32:
            return toInteger<int32_t>(v);
        case MemberType::Int16:
            return toInteger<int16_t>(v);
        case MemberType::Connection:
        case MemberType::Method:
            break;
    }
    // Connection and method members cannot take a converted value.
    throw AutomationError(err::TypeMismatch, "", "Type mismatch");
}

Variant initialValue(MemberType type) {
    switch (type) {
        case MemberType::String:
            return Variant(std::string());
        case MemberType::Date:
            return Variant(Date{});
        case MemberType::Int32:
        case MemberType::Int16:
            return Variant(0);
        default:
            return Variant();
    }
}

}  // namespace

ClsSIQuotation::ClsSIQuotation() {
    // Each slot starts at its type's default: empty text, a default Date, 0 or Empty.
    for (size_t i = 0; i < kPropertyCount; ++i)
        values_[i] = initialValue(kTypeLibrary.members[i].type);
}

std::string ClsSIQuotation::typeName() const {
    return std::string(kSource);
}

DispId ClsSIQuotation::idOfName(std::string_view name) const {
    for (const auto& m : kTypeLibrary.members)
        if (iequals(m.name, name)) return m.dispId;
    throw AutomationError(err::UnknownName, std::string(kSource),
                          "Object doesn't support this property or method: " + std::string(name));
}

bool ClsSIQuotation::hasMember(std::string_view name) const {
    for (const auto& m : kTypeLibrary.members)
        if (iequals(m.name, name)) return true;
    return false;
}

Variant ClsSIQuotation::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    const TypeLibMember* m = memberById(id);
    if (!m) throw memberNotFound();
    if (m->type == MemberType::Method) {
        // A method member may be called only as a method and only with no arguments.
        if (kind != InvokeKind::Method) throw memberNotFound();
        if (!args.empty())
            throw AutomationError(err::BadParamCount, std::string(kSource),
                                  "Invalid number of parameters");
        Show();
        return Variant();
    }
    const size_t index = indexOf(*m);
    switch (kind) {
        // For a property, a method call reads it like a property get.
        case InvokeKind::Method:
        case InvokeKind::PropertyGet:
            if (!args.empty())
                throw AutomationError(err::BadParamCount, std::string(kSource),
                                      "Invalid number of parameters");
            return getProperty(index);
        case InvokeKind::PropertyPut:
        case InvokeKind::PropertyPutRef:
            if (args.size() != 1)
                throw AutomationError(err::BadParamCount, std::string(kSource),
                                      "Invalid number of parameters");
            try {
                putProperty(index, kind, args[0]);
            } catch (const AutomationError& e) {
                // Errors raised without a source, as convertTo's are, are rethrown with this
                // object's source and the same number and text.
                if (!e.source().empty()) throw;
                throw AutomationError(e.number(), std::string(kSource), e.description());
            }
            return Variant();
    }
    throw memberNotFound();
}

Variant ClsSIQuotation::getProperty(size_t index) {
    // Reading the connection creates one if none was assigned.
    if (kTypeLibrary.members[index].type == MemberType::Connection) return Variant(adocon());
    return values_[index];
}

void ClsSIQuotation::putProperty(size_t index, InvokeKind kind, const Variant& value) {
    const MemberType type = kTypeLibrary.members[index].type;
    if (type != MemberType::Connection) {
        // Put-by-reference is taken only for the connection member.
        if (kind == InvokeKind::PropertyPutRef) throw memberNotFound();
        values_[index] = convertTo(type, value);
        return;
    }
    // Hosts that pass the object by value mean the same assignment, so both forms are taken.
    const std::shared_ptr<Dispatch> object = value.toObject();
    auto connection = std::dynamic_pointer_cast<ado::Connection>(object);
    // A null object clears adocon_; a non-null object that is not a Connection is a TypeMismatch.
    if (object && !connection) throw AutomationError(err::TypeMismatch, "", "Type mismatch");
    adocon_ = std::move(connection);
}

const Variant& ClsSIQuotation::value(std::string_view name) const {
    for (size_t i = 0; i < kPropertyCount; ++i)
        if (kTypeLibrary.members[i].name == name) return values_[i];
    throw memberNotFound();
}

std::shared_ptr<ado::Connection> ClsSIQuotation::adocon() {
    if (!adocon_) adocon_ = std::make_shared<ado::Connection>();
    return adocon_;
}

// A wrong key stays unreported; with none configured at all every caller would be refused
// without a trace, so the installer learns it from the error log.
void ClsSIQuotation::reportMissingProjectKey() {
    try {
        auto details = CreateObject("ErrorHandler.ErrorDetails");
        // The connection is attached to the details only when its State() is 1.
        if (adocon_ && adocon_->State() == 1) details->putRef("adocon", Variant(adocon_));
        suite::ErrorTracker(details).errorTrack(
            "clsSIQuotation", "", "Show", 0, kProjectSource,
            "No project key is configured (ProjectKey in siq.conf or SIQ_PROJECT_KEY): every "
            "caller is refused",
            "", false);
    } catch (const std::exception&) {
        // the log is the last resort
    }
}

void ClsSIQuotation::Show() {
    const std::string expected = expectedProjectKey();
    // With no key configured, every call logs the error and shows nothing.
    if (expected.empty()) {
        reportMissingProjectKey();
        return;
    }
    // A wrong key returns silently, with the caller context unchanged.
    if (value("strProjectKey").toString() != expected) return;

    // Every field is overwritten from this object's properties, so whatever an earlier Show set is
    // replaced.
    CallerContext& context = callerContext();
    context.intUserID = static_cast<int32_t>(value("intUserID").toInt());
    context.intShopID = static_cast<int32_t>(value("intShopID").toInt());
    context.intcompanyid = static_cast<int32_t>(value("intcompanyid").toInt());
    context.intFinancialID = static_cast<int32_t>(value("intFinancialID").toInt());
    context.MsgboxTitle = value("MsgboxTitle").toString();
    context.strInvoiceType = value("strInvoiceType").toString();
    context.intinterfaceid = static_cast<int32_t>(value("intinterfaceid").toInt());
    // adocon() creates an unopened connection when none was assigned.
    context.adocon = adocon();
    context.ProcessDate = value("ProcessDate").toDate();

    showRegisterModal();
}

}  // namespace siq::entry
