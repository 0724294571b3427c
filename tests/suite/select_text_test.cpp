// How the database component joins the screens' fragments into one statement.
#include <gtest/gtest.h>

#include "suite/select_text.h"

namespace siq::suite {
namespace {

TEST(SelectText, JoinsTheConditionAfterWhereOrAnd) {
    struct Case {
        const char* source;
        const char* condition;
        const char* expected;
    };
    const Case cases[] = {
        {"aShops", "", "select f from aShops"},
        {"aShops", "   ", "select f from aShops"},
        {"aShops", " shopid=1", "select f from aShops where  shopid=1"},
        {"LOUSERS where userid=3 and shopid = 1", "",
         "select f from LOUSERS where userid=3 and shopid = 1"},
        {"LOUSERS where userid=3", "shopid=1", "select f from LOUSERS where userid=3 and shopid=1"},
        {"t WHERE a=1", "b=2", "select f from t WHERE a=1 and b=2"},
        // a where inside a derived table or a quoted text is not the source's own
        {"(select x from y where z=1) d, e", "d.x=e.x",
         "select f from (select x from y where z=1) d, e where d.x=e.x"},
        {"[where] w", "a=1", "select f from [where] w where a=1"},
        {"t_where", "a=1", "select f from t_where where a=1"},
        // a condition may carry an order by, or be only one
        {"aShops", "shopid>0 order by shopid",
         "select f from aShops where shopid>0 order by shopid"},
        {"aShops", " order by shopid desc", "select f from aShops  order by shopid desc"},
        {"t where a=1", "ORDER  BY b", "select f from t where a=1 ORDER  BY b"},
        {"t", "orderno=1", "select f from t where orderno=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectText("f", c.source, c.condition), c.expected)
            << c.source << " / " << c.condition;
}

}  // namespace
}  // namespace siq::suite
