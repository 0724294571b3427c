// A list view filled from a query reads each cell either as the stored text handed straight
// over, where the backend can, or as its value; both ways must give the same items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/forms/list_view.h"
#include "register_fixture.h"
#include "suite/list_view_fill.h"
#include "support/values_only_backend.h"

namespace siq::testing {
namespace {

struct ListForm : forms::Form {
    ListForm() : Form("ListForm") {}
    forms::ListView lvwAllocations{*this, "lvwAllocations"};
};

std::vector<std::vector<std::string>> itemsOf(const forms::ListView& list) {
    std::vector<std::vector<std::string>> items;
    for (int i = 1; i <= list.ListItems.Count(); ++i) {
        const forms::ListItem& item = list.ListItems.Item(i);
        items.push_back({item.Key()});
        for (int c = 0; c <= item.subItemCount(); ++c) items.back().push_back(item.column(c));
    }
    return items;
}

class ListFillTest : public RegisterTest {};

TEST_F(ListFillTest, StoredTextsFillAsTheirValuesWould) {
    conn->Execute(
        "create table listCells (id int, t varchar(30), d datetime, m decimal(10,2), f float, "
        "n int, u)");
    // Blanks, NULLs, floats, whole decimals, texts where numbers or dates belong, dates with
    // and without a time, and a column of no declared type holding each kind.
    const char* rows[] = {
        "1, '  padded  ', '2024-03-01 00:00:00', 12.5, 0.1, null, '2024-03-01 00:00:00'",
        "2, 'x', '2024-03-01 10:00:00', 3, 1e20, 7, 12",
        "3, null, 'not a date', null, -2.5, -9223372036854775807, 2.5",
        "4, '', null, 'abc', 0, 0, ' 12 '",
        "5, '2024-05-06 07:08:09', '2024-03-02', ' 12.345 ', 1.0, 12, null",
        "6, '42', '2024-03-01 00:00:00', 0.005, 123456789.125, -1, 'Main'",
    };
    for (const char* row : rows)
        conn->Execute(std::string("insert into listCells values (") + row + ")");
    const std::vector<std::string> columns = {"t",
                                              "d",
                                              "m",
                                              "f",
                                              "n",
                                              "u",
                                              "t + '|'",
                                              "'2024-01-02 10:11:12'",
                                              "cast(m as varchar(20))",
                                              "SlNo",
                                              "skip",
                                              "abs(n)"};
    {
        auto rs = conn->Execute("select t, u from listCells order by id");
        ASSERT_EQ(rs->peek(0).is, ado::CellPeek::Is::Text);  // the straight way is taken
    }

    auto valuesOnly = std::make_shared<ado::Connection>();
    valuesOnly->Open("sqlite:" + (folder / "shop.db").string());
    valuesOnly->wrapBackend([](std::unique_ptr<ado::Backend> real) {
        return std::make_unique<ValuesOnlyBackend>(std::move(real));
    });
    ListForm straight, viaValues;
    suite::fillListView(*conn, straight.lvwAllocations, "listCells", "1=1 order by id", "id",
                        columns);
    suite::fillListView(*valuesOnly, viaValues.lvwAllocations, "listCells", "1=1 order by id", "id",
                        columns);
    ASSERT_EQ(straight.lvwAllocations.ListItems.Count(), 6);
    EXPECT_EQ(itemsOf(straight.lvwAllocations), itemsOf(viaValues.lvwAllocations));
    EXPECT_EQ(straight.lvwAllocations.ListItems.Item(1).SubItems(1), "  padded  ");
    valuesOnly->Close();
}

}  // namespace
}  // namespace siq::testing
