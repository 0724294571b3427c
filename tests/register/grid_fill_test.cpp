// The fill reads a cell either as the stored text handed straight over, where the backend can,
// or as its value; both ways must show the same texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "common/data_grid.h"
#include "common/format.h"
#include "platform/ado/recordset.h"
#include "register_fixture.h"
#include "support/values_only_backend.h"

namespace siq::testing {
namespace {

std::vector<std::vector<std::string>> cellsOf(const forms::FlexGrid& grid) {
    std::vector<std::vector<std::string>> cells;
    for (int r = 0; r < grid.Rows(); ++r) {
        cells.emplace_back();
        for (int c = 0; c < grid.Cols(); ++c) cells.back().push_back(grid.TextMatrix(r, c));
    }
    return cells;
}

class GridFillTest : public RegisterTest {};

TEST_F(GridFillTest, StoredTextsShowAsTheirValuesWould) {
    conn->Execute(
        "create table fillCells (id int, t varchar(30), d datetime, m decimal(10,2), f float, "
        "n int)");
    // Blanks, NULLs, floats, whole decimals, texts where numbers or dates belong, dates with
    // and without a time, a date like the row before's and one coming back after another.
    const char* rows[] = {
        "1, '  padded  ', '2024-03-01 00:00:00', 12.5, 0.1, null",
        "2, 'x', '2024-03-01 00:00:00', 3, 1e20, 7",
        "3, null, '2024-03-02 13:45:00', null, -2.5, -9223372036854775807",
        "4, '', null, 'abc', 0, 0",
        "5, '2024-05-06 07:08:09', 'not a date', ' 12.345 ', 1.0, 12",
        "6, 'Yes', '2024-03-01 00:00:00', 1080, 123456789.125, -1",
        "7, ' 42 ', '2024-03-01 00:00:00', 0.005, 1e-7, 2147483648",
    };
    for (const char* row : rows)
        conn->Execute(std::string("insert into fillCells values (") + row + ")");
    const std::string statement =
        "select id, t, d, m, f, n, t + '|', '2024-01-02 10:11:12', '2024-01-02 00:00:00', "
        "case n when 7 then 'Yes' when 0 then 'No' end from fillCells order by id";
    {
        auto rs = conn->Execute(statement);
        ASSERT_EQ(rs->peek(1).is, ado::CellPeek::Is::Text);  // the straight way is taken
    }

    auto valuesOnly = std::make_shared<ado::Connection>();
    valuesOnly->Open("sqlite:" + (folder / "shop.db").string());
    valuesOnly->wrapBackend([](std::unique_ptr<ado::Backend> real) {
        return std::make_unique<ValuesOnlyBackend>(std::move(real));
    });
    for (int amount = -1; amount < 10; ++amount) {
        SCOPED_TRACE("amount column " + std::to_string(amount));
        GridForm straight, viaValues;
        const auto longest = fillGrid(straight.grid, *conn, statement, {amount, -1});
        EXPECT_EQ(longest, fillGrid(viaValues.grid, *valuesOnly, statement, {amount, -1}));
        EXPECT_EQ(cellsOf(straight.grid), cellsOf(viaValues.grid));
        EXPECT_EQ(straight.grid.TextMatrix(1, 1), "padded");
    }
    valuesOnly->Close();
}

// Amounts are laid out without the general formatter where they are whole ten-thousandths;
// every amount must read as that formatter has it.
TEST(GridCellTextTest, AmountsShowAsTheFormatterWould) {
    std::vector<double> amounts = {
        0,       -0.0,          720,     -720,     12.5,   -3.1416,      0.0001,           -0.0001,
        0.00005, 2.675,         1.00005, 0.1,      1e-7,   1e11,         99999999999.9999, 1e15,
        1e20,    123456789.125, 0.3,     -1080.25, 4.5e-5, -99999999999, 1234.56789};
    uint64_t seed = 88172645463325252ULL;  // xorshift: the same values every run
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        const auto units = static_cast<long long>(seed % 2000000000000000ULL) - 1000000000000000LL;
        amounts.push_back(static_cast<double>(units >> (i % 48)) / 10000);
        amounts.push_back(static_cast<double>(units % 100000) / 1000);
    }
    for (double amount : amounts)
        ASSERT_EQ(gridCellText(Variant(amount), true), formatNumber(amount, "#0.00##"))
            << std::setprecision(17) << amount;
    for (long long whole : {0LL, 7LL, -42LL, 99999999999LL, 100000000000LL, 1234567890123456LL})
        EXPECT_EQ(gridCellText(Variant(whole), true),
                  formatNumber(static_cast<double>(whole), "#0.00##"));
}

}  // namespace
}  // namespace siq::testing
