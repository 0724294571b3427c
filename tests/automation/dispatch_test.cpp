// Objects of one class share their member table: each must still reach its own state, and an
// object whose members differ (registered by its own state) must keep its own names and ids.
#include <gtest/gtest.h>

#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq {
namespace {

// Every Counter is made under the one class name "Test.Counter", and each lambda captures this, so
// a call through any object reaches that object's own value. A Counter made with withReset
// registers one more member than the others.
class Counter : public DispatchObject {
  public:
    explicit Counter(int start, bool withReset = false) : DispatchObject("Test.Counter") {
        value = start;
        addProperty(
            "Value", [this] { return Variant(value); },
            [this](const Variant& v) { value = static_cast<int>(v.toInt()); });
        // Reset is registered before Add, so it takes the next automatic id. The tests expect it
        // at 2, while Add keeps its given 40.
        if (withReset)
            addMethod("Reset", [this](std::span<Variant>) {
                value = 0;
                return Variant();
            });
        addMethod(
            "Add",
            [this](std::span<Variant> a) {
                // Add stores the new total back into its first argument as well as returning it,
                // so a caller passing by reference also sees the sum.
                value += static_cast<int>(a[0].toInt());
                a[0] = Variant(value);
                return Variant(value);
            },
            40);
        // With b at 13, Times(2) reads 13 * 2 = 26. Times has no setter.
        addIndexedProperty("Times", [this](std::span<Variant> a) {
            return Variant(value * static_cast<int>(a[0].toInt()));
        });
    }
    // Registering "ADD" matches "Add" without regard to case. The test expects it to replace Add
    // in the same slot of the names, under a fresh id 42, as a read-only property. Only this
    // object changes, and its old id 40 stops answering.
    void renameAdd() {
        addProperty("ADD", [this] { return Variant(-value); });
    }
    int value = 0;
};

TEST(DispatchObject, EachObjectOfAClassReachesItsOwnState) {
    Counter a(1), b(10);
    a.put("value", Variant(5));
    EXPECT_EQ(a.get("VALUE").toInt(), 5);
    EXPECT_EQ(b.get("Value").toInt(), 10);
    EXPECT_EQ(b.callv("add", 3).toInt(), 13);
    EXPECT_EQ(a.value, 5);
    EXPECT_EQ(b.get("Times", {Variant(2)}).toInt(), 26);
    EXPECT_EQ(a.idOfName("Add"), 40);
    // Times gets 41 because automatic ids continue after Add's explicit 40.
    EXPECT_EQ(a.idOfName("Times"), 41);
    EXPECT_EQ(a.memberNames(), (std::vector<std::string>{"Value", "Add", "Times"}));
}

TEST(DispatchObject, MembersRegisteredByStateStayPerObject) {
    Counter plain(1), resettable(7, true), later(2);
    EXPECT_FALSE(plain.hasMember("Reset"));
    EXPECT_FALSE(later.hasMember("reset"));
    EXPECT_EQ(resettable.idOfName("Reset"), 2);
    EXPECT_EQ(resettable.idOfName("Times"), 41);
    resettable.callv("Reset");
    EXPECT_EQ(resettable.value, 0);
    EXPECT_EQ(later.get("Value").toInt(), 2);
    try {
        plain.callv("Reset");
        FAIL() << "an unknown name must raise";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), err::UnknownName);
    }
}

TEST(DispatchObject, RegisteringANameAgainReplacesItInPlace) {
    Counter renamed(4), untouched(4);
    renamed.renameAdd();
    EXPECT_EQ(renamed.memberNames(), (std::vector<std::string>{"Value", "ADD", "Times"}));
    EXPECT_EQ(renamed.idOfName("add"), 42);
    EXPECT_EQ(renamed.get("Add").toInt(), -4);
    EXPECT_THROW(renamed.put("Add", Variant(1)), AutomationError);  // read-only now
    EXPECT_EQ(untouched.idOfName("add"), 40);
    EXPECT_EQ(untouched.callv("Add", 1).toInt(), 5);
    EXPECT_THROW(renamed.invoke(40, InvokeKind::Method, {}), AutomationError);
}

}  // namespace
}  // namespace siq
