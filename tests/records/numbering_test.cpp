// Document numbers per shop and prefix, and document ids per shop.
#include <string>
#include <utility>
#include <vector>

#include "editor/document_numbering.h"
#include "records_fixture.h"

using siq::editor::nextDocumentId;
using siq::editor::nextDocumentNumber;

using Numbering = RecordsDb;

TEST_F(Numbering, NextNumberPerShopAndPrefix) {
    // Demo: shop 1 numbers SQ1..SQ8 under "SQ" (interface 5010), has "RB" for 5008 and "OQ"
    // only in last year; shop 2 has no 5010 prefix and numbers 1..3.
    struct Case {
        const char* what;
        int shop;
        int interfaceId;
        // Extra headers are added inside the case's transaction with ids from 101. The rollback
        // then removes them.
        std::vector<std::pair<int, std::string>> extraNumbers;  // (shop, number) added first
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"demo shop 1", 1, 5010, {}, "SQ9"},
        {"highest 41 gives 42", 1, 5010, {{1, "SQ41"}, {1, "SQ7A"}}, "SQ42"},
        {"other shops do not count", 1, 5010, {{2, "SQ77"}}, "SQ9"},
        {"other prefixes do not count", 1, 5010, {{1, "OQ90"}, {1, "RB55"}, {1, "S99"}}, "SQ9"},
        {"non-numeric tails do not count", 1, 5010, {{1, "SQX50"}, {1, "SQ"}}, "SQ9"},
        {"new prefix starts at 1", 1, 5008, {}, "RB1"},
        {"new prefix ignores the others", 1, 5008, {{1, "SQ41"}, {2, "RB7"}}, "RB1"},
        {"no prefix continues the plain numbers", 2, 5010, {}, "4"},
        {"no prefix skips prefixed and text numbers", 2, 5010, {{2, "SQ99"}, {2, "A12"}}, "4"},
        {"no prefix, no documents", 3, 5010, {{1, "50"}}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conn->BeginTrans();
        int id = 100;
        for (const auto& [shop, number] : c.extraNumbers) addHeader(shop, ++id, number);
        ctx.intShopID = c.shop;
        ctx.intinterfaceid = c.interfaceId;
        EXPECT_EQ(nextDocumentNumber(ctx), c.expected);
        conn->RollbackTrans();
    }
}

TEST_F(Numbering, ShopWithoutPrefixCountsOneTwoThree) {
    ctx.intShopID = 3;
    for (const std::string expected : {"1", "2", "3"}) {
        const std::string number = nextDocumentNumber(ctx);
        EXPECT_EQ(number, expected);
        // Each number is stored before the next call, so shop 3 counts 1, 2, 3.
        addHeader(3, std::stoi(number), number);
    }
}

TEST_F(Numbering, ApostropheInPrefixStaysText) {
    conn->Execute(
        "update aPrefix set Prefix = 'O''Q' where ShopId = 1 and FinancialId = 2 "
        "and InterfaceID = 5010");
    // The prefix O'Q, with its quote, is matched as text: O'Q5 counts, OQ9 does not.
    EXPECT_EQ(nextDocumentNumber(ctx), "O'Q1");
    addHeader(1, 20, "O'Q5");
    addHeader(1, 21, "OQ9");
    EXPECT_EQ(nextDocumentNumber(ctx), "O'Q6");
}

TEST_F(Numbering, NextIdPerShop) {
    // The next id is the shop's highest plus one: 8 gives 9 and 3 gives 4, and shop 3 with no
    // documents gets 1.
    EXPECT_EQ(nextDocumentId(ctx), 9);
    ctx.intShopID = 2;
    EXPECT_EQ(nextDocumentId(ctx), 4);
    ctx.intShopID = 3;
    EXPECT_EQ(nextDocumentId(ctx), 1);
}

// The counter strips the prefix by its length in characters: "Ö-" is two, in three bytes.
TEST_F(Numbering, NonAsciiPrefixCountsCharacters) {
    conn->Execute(
        "update aPrefix set Prefix = 'Ö-' where ShopId = 1 and FinancialId = 2 "
        "and InterfaceID = 5010");
    EXPECT_EQ(nextDocumentNumber(ctx), "Ö-1");
    addHeader(1, 20, "Ö-12");
    addHeader(1, 21, "Ö-9");
    // Ö-12 outranks Ö-9 numerically, giving Ö-13.
    EXPECT_EQ(nextDocumentNumber(ctx), "Ö-13");
}
