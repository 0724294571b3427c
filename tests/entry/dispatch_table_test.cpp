/*
 * Checks the late-binding surface of ClsSIQuotation: name lookup, typed puts, reference puts and
 * invoke dispatch. Each test drives the object only through idOfName, hasMember, put, putRef, get
 * and invoke. Failures are read through errorOf, which turns a thrown AutomationError into its
 * number. Names match without regard to case, and each refused call is expected to leave the
 * stored values as they were.
 */
#include <gtest/gtest.h>

#include "entry/cls_si_quotation.h"
#include "platform/ado/connection.h"
#include "platform/automation/error.h"

namespace siq::entry {
namespace {

// Runs fn and returns the number of the AutomationError it throws, or 0 when it returns normally;
// any other exception escapes and fails the test.
int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const AutomationError& e) {
        return e.number();
    }
    return 0;
}

TEST(ClsSIQuotationDispatch, NamesInAnyCaseGiveTheTypeLibraryIds) {
    // Every property and the one method, each spelled in a different case, paired with the id it
    // must resolve to; the property ids run consecutively while show has an id apart from them.
    const std::pair<const char*, DispId> members[] = {
        {"adocon", 0x40030000},         {"STRPROJECTKEY", 0x40030001},
        {"msgboxtitle", 0x40030002},    {"ProcessDate", 0x40030003},
        {"intUserId", 0x40030004},      {"intShopID", 0x40030005},
        {"intfinancialid", 0x40030006}, {"strInvoiceType", 0x40030007},
        {"INTINTERFACEID", 0x40030008}, {"intCompanyID", 0x40030009},
        {"show", 0x60030000},
    };
    ClsSIQuotation object;
    for (const auto& [name, id] : members) EXPECT_EQ(object.idOfName(name), id) << name;
    // A name outside the table throws instead of giving an id, and a name one letter longer than a
    // real member is not a member.
    EXPECT_EQ(errorOf([&] { object.idOfName("Hide"); }), err::UnknownName);
    EXPECT_FALSE(object.hasMember("strProjectKeys"));
    // typeName keeps this exact spelling even though lookups ignore case.
    EXPECT_EQ(object.typeName(), "q7tx2045.clsSIQuotation");
}

TEST(ClsSIQuotationDispatch, PutsConvertAsLateBindingDoes) {
    ClsSIQuotation object;
    // A numeric string put into an integer property is converted, so the stored value is the
    // integer 7 of type Int, not the string.
    object.put("intUserID", "7");
    EXPECT_EQ(object.get("intuserid"), Variant(7));
    EXPECT_EQ(object.get("intUserID").type(), VarType::Int);
    object.put("intShopID", 2.5);  // halves to even
    EXPECT_EQ(object.get("intShopID"), Variant(2));
    // -32768 is accepted here while 32768 and -40000 are refused below, which fits a 16-bit signed
    // range.
    object.put("intinterfaceid", -32768);
    EXPECT_EQ(object.get("intinterfaceid"), Variant(-32768));
    // A string property takes a number as its decimal text.
    object.put("MsgboxTitle", 12);
    EXPECT_EQ(object.get("MsgboxTitle"), Variant("12"));
    // A year-month-day string converts to a Date equal to makeDate of the same parts.
    object.put("ProcessDate", "2024-03-01 10:30:00");
    EXPECT_EQ(object.get("ProcessDate"), Variant(makeDate(2024, 3, 1, 10, 30, 0)));
    // A plain number is also accepted for the date property and is stored with type Date, not as a
    // double.
    object.put("ProcessDate", 45352.25);
    EXPECT_EQ(object.get("ProcessDate").type(), VarType::Date);

    // Each refused put names the property, the value put and the error number it must raise.
    struct Refused {
        const char* name;
        Variant value;
        int error;
    } refused[] = {
        {"intinterfaceid", Variant(32768), err::Overflow},
        {"intinterfaceid", Variant("-40000"), err::Overflow},
        {"intcompanyid", Variant(2147483648.0), err::Overflow},
        {"intFinancialID", Variant("seven"), err::TypeMismatch},
        {"strInvoiceType", Variant::null(), err::InvalidUseOfNull},
        {"ProcessDate", Variant("31/02/2024"), err::TypeMismatch},
    };
    for (const auto& r : refused)
        EXPECT_EQ(errorOf([&] { object.put(r.name, r.value); }), r.error) << r.name;
    EXPECT_EQ(object.get("intinterfaceid"), Variant(-32768));  // a refused put changes nothing
}

TEST(ClsSIQuotationDispatch, AdoconIsPutByReferenceAndCreatedOnDemand) {
    ClsSIQuotation object;
    // Reading adocon before any assignment creates a connection on demand.
    const auto created = object.get("adocon").toObject();
    auto connection = std::dynamic_pointer_cast<ado::Connection>(created);
    ASSERT_NE(connection, nullptr);
    // State 0 means the created connection has not been opened.
    EXPECT_EQ(connection->State(), 0);
    EXPECT_EQ(object.get("adocon").toObject(), created);  // kept, not made again

    auto host = std::make_shared<ado::Connection>();
    // putRef matches the name without regard to case and stores the given object itself, so get
    // returns the same pointer.
    object.putRef("ADOCON", Variant(host));
    EXPECT_EQ(object.get("adocon").toObject(), host);

    // putRef applies only to the object property: on an integer property the member is reported
    // not found, while on adocon a plain number and an object of another class raise two different
    // errors.
    EXPECT_EQ(errorOf([&] { object.putRef("intUserID", Variant(5)); }), err::MemberNotFoundDisp);
    EXPECT_EQ(errorOf([&] { object.putRef("adocon", Variant(5)); }), err::ObjectRequired);
    auto notAConnection = std::make_shared<ClsSIQuotation>();
    EXPECT_EQ(errorOf([&] { object.putRef("adocon", Variant(notAConnection)); }),
              err::TypeMismatch);
    // None of the refused putRef calls replaced the host connection.
    EXPECT_EQ(object.get("adocon").toObject(), host);
}

TEST(ClsSIQuotationDispatch, ShowIsAMethodWithoutArguments) {
    ClsSIQuotation object;
    Variant arg(1);
    // show takes no arguments, so passing one is a bad parameter count.
    EXPECT_EQ(errorOf([&] {
                  object.invoke(0x60030000, InvokeKind::Method, {&arg, 1});
              }),
              err::BadParamCount);
    // show is a method, so reading it as a property reports the member not found, as does an id
    // that is not in the table at all.
    EXPECT_EQ(errorOf([&] { object.invoke(0x60030000, InvokeKind::PropertyGet, {}); }),
              err::MemberNotFoundDisp);
    EXPECT_EQ(errorOf([&] { object.invoke(0x40030010, InvokeKind::PropertyGet, {}); }),
              err::MemberNotFoundDisp);
}

}  // namespace
}  // namespace siq::entry
