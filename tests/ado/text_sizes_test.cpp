// A text longer than its column's declared size is refused on both backends, as the server
// refuses it: by a statement, by a recordset's new or edited row, in a transaction too; what
// fits (counted in characters, not bytes) is stored whole.
#include <gtest/gtest.h>

#include <functional>

#include "ado_fixture.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"

namespace siq::ado::testing {
namespace {

bool refused(const std::function<void()>& write) {
    try {
        write();
    } catch (const AutomationError&) {
        return true;
    }
    return false;
}

TEST_F(AdoTest, TextsLongerThanTheirColumnAreRefused) {
    const std::string fits(50, 'x'), tooLong(100000, 'x');
    std::string wide;  // 50 characters of 4 bytes each: fits varchar(50)
    for (int i = 0; i < 50; ++i) wide += "\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        std::function<void()> write;
        bool refused;
    };
    const auto insert = [&](const std::string& name) {
        return [this, name] {
            conn->Execute("insert into cust (CustomerID, customername) values (7, '" + name + "')");
        };
    };
    const auto addNew = [&](const std::string& name) {
        return [this, name] {
            Recordset rs;
            rs.Open("select * from cust where 1 = 2", conn, adOpenKeyset, adLockOptimistic);
            rs.AddNew();
            rs.Fields("CustomerID").setValue(8);
            rs.Fields("customername").setValue(name);
            rs.UpdateBatch();
        };
    };
    const Case cases[] = {
        {"insert that fits", insert(fits), false},
        {"insert of 100000 characters", insert(tooLong), true},
        {"four-byte characters count once", insert(wide), false},
        {"one character more", insert(fits + "y"), true},
        {"update",
         [this] {
             conn->Execute("update cust set Address1 = '" + std::string(51, 'a') +
                           "' where CustomerID = 1");
         },
         true},
        {"recordset row", addNew(tooLong), true},
        {"recordset row that fits", addNew(fits), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = rows("select count(*), max(length(Address1)) from cust");
        conn->BeginTrans();
        EXPECT_EQ(refused(c.write), c.refused);
        conn->RollbackTrans();
        EXPECT_EQ(rows("select count(*), max(length(Address1)) from cust"), before);
    }
    insert(wide)();
    EXPECT_EQ(rows("select length(customername) from cust where CustomerID = 7"), "50");
}

}  // namespace
}  // namespace siq::ado::testing
