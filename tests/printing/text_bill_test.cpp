/*
 * Tests the text bill printer end to end: each test fills a bill through the BillTest fixture
 * (addLine, setAmount, setting, direct SQL on conn), calls print() and checks the returned lines,
 * a golden file, the bill.prn output, the error log, host message boxes or billState(). A line
 * holding only a form feed ("\x0c") separates pages, which pageCount and expectPagesFit rely on.
 * The last test block calls the line helpers (separatorLine, Blanks, CenterText, leftText,
 * textLength) directly, and one more fixture test checks that the spaceinlinecode setting reaches
 * the printed separators.
 */
#include <algorithm>

#include "bill_fixture.h"
#include "printing/bill_lines.h"

namespace siq::testing {
namespace {

using printing::BillWidths;

// One page more than there are form-feed lines, so two form-feed lines mean three pages; a form
// feed inside a longer line is not counted.
size_t pageCount(const std::vector<std::string>& lines) {
    return 1 + std::count(lines.begin(), lines.end(), std::string("\x0c"));
}

// Every page, the last with its footer included, holds at most `length` lines.
void expectPagesFit(const std::vector<std::string>& lines, size_t length) {
    size_t pageLines = 0, page = 1;
    for (const auto& l : lines) {
        if (l == "\x0c") {
            EXPECT_LE(pageLines, length) << "page " << page++;
            pageLines = 0;
        } else {
            // A line with embedded newlines prints as several rows, so "a\nb" counts as 2 toward
            // the page.
            pageLines += 1 + std::count(l.begin(), l.end(), '\n');
        }
    }
    EXPECT_LE(pageLines, length) << "the last page, with its footer";
}

TEST_F(BillTest, ThreeLinesAtWidth80) {
    addLine(2, 100, 50, 2, "A description of forty characters, long");
    addLine(1.5, 30, 20, 1.5);
    addLine(4, 80, 20, 4);
    // Only the lines' second arguments are summed in that comment's arithmetic: 100 + 30 + 80 =
    // 210.
    setAmount(190);  // 100 + 30 + 80 = 210 at actual prices: a discount of 20
    const auto lines = print();
    expectGolden("three_lines_w80.txt");

    // The heading is found by its description column title; heading[1] is the separator under it
    // and heading[2] to heading[4] are the detail lines.
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Descrpition") != std::string::npos;
    });
    ASSERT_NE(heading, lines.end());
    for (auto it = heading; it != heading + 5; ++it)  // heading, separator, three details
        EXPECT_EQ(it->size(), 80u) << *it;
    // cut to D - 1 = 32 characters
    EXPECT_EQ(heading[4].substr(5, 34), " A description of forty character ");
    EXPECT_EQ(errorLog(), "");
}

TEST_F(BillTest, ALongBillRunsOverThreePagesWithTheFooterOnEach) {
    setting("noofrecords", "30");
    setting("printfooterineachpage", "1");
    singleLineAddress();
    // 18 lines at 30 lines a page need three pages.
    for (int i = 1; i <= 18; ++i) addLine(1, i, i, 1, "Line " + std::to_string(i));
    // 171 is 1 + 2 + ... + 18, the sum of the lines' second arguments, so no discount line prints.
    setAmount(171);
    const auto lines = print();
    expectGolden("three_pages.txt");
    EXPECT_EQ(pageCount(lines), 3u);
    // "Sl.No" is in the column heading and "manager - " in the footer; with printfooterineachpage
    // at 1, each of the three pages carries both.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("Sl.No") != std::string::npos; }),
        3);
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("manager - ") != std::string::npos; }),
              3);
    expectPagesFit(lines, 30);
}

// A print reads the header's rows and the settings once; each page still asks for them, and
// the next print reads them afresh.
TEST_F(BillTest, EveryPageAsksForTheHeaderAndTheNextPrintReadsItAfresh) {
    setting("noofrecords", "30");
    setting("headerleftmargin", "3");
    singleLineAddress();
    for (int i = 1; i <= 18; ++i) addLine(1, i, i, 1, "Line " + std::to_string(i));
    setAmount(171);
    // The shop name is expected alone on its line, behind the three spaces of headerleftmargin.
    const auto shopLines = [](const std::vector<std::string>& lines, const std::string& name) {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), "   " + name));
    };
    const auto first = print();
    EXPECT_GE(pageCount(first), 2u);
    conn->Execute("update aShops set shopname = 'Renamed Shop' where ShopId = 1");
    const auto again = print();
    // Each page of the second print shows the new name, so the shop row is not kept from the first
    // print.
    EXPECT_EQ(shopLines(again, "Renamed Shop"), pageCount(again));

    removeSetting("linesafteraddress");  // read after the header's rows
    const auto warnedPrint = print();
    const auto warned = std::count_if(host.boxes().begin(), host.boxes().end(), [](auto& b) {
        return b.text == "'linesafteraddress' invalid parameter in Settings.ini file";
    });
    EXPECT_GE(pageCount(warnedPrint), 2u);
    // One warning box per page of the third print shows that the missing setting is looked up
    // again on every page.
    EXPECT_EQ(static_cast<size_t>(warned), pageCount(warnedPrint));
}

TEST_F(BillTest, AReturnedLineAndANegativeTotalPrintInParentheses) {
    conn->Execute("update aShops set miscsettings13 = 'x' where ShopId = 1");  // P off
    addLine(2, 20, 10, 2);
    // A fourth argument of -1 makes a returned line, whose amount of 32.50 is expected as
    // "(32.50)" at the end of its line.
    addLine(1, 32.5, 32.5, -1, "Returned goods");
    setAmount(-12.5);
    const auto lines = print();
    expectGolden("negative.txt");
    const std::string text = readOutput("bill.prn");
    // Lines in bill.prn end in CR LF, so the search includes "\r\n" to match a value at the end of
    // its line.
    EXPECT_NE(text.find("(32.50)\r\n"), std::string::npos);
    EXPECT_NE(text.find("(12.50)\r\n"), std::string::npos);
    EXPECT_EQ(text.find("DISCOUNT"), std::string::npos);  // (20 - 32.5) + 12.5 = 0
}

TEST_F(BillTest, ADiscountOfZeroPrintsNoDiscountLine) {
    addLine(2, 100, 50, 2);
    setAmount(100);
    print();
    // An amount equal to the lines' total leaves a discount of zero.
    EXPECT_EQ(readOutput("bill.prn").find("DISCOUNT"), std::string::npos);
    setAmount(99.5);
    print();
    // 100 - 99.5 leaves a discount of 0.5, which is enough for the line to print.
    EXPECT_NE(readOutput("bill.prn").find("  DISCOUNT"), std::string::npos);
}

TEST_F(BillTest, TotalHeadCountCutsAndPadsTheHeader) {
    addLine(1, 10, 10, 1);
    setAmount(10);
    setting("totalheadcount", "5");
    print();
    EXPECT_EQ(printing::billState().H, 5);  // company, 2 addresses, shop, address: cut at 5
    setting("PrintCompanyName", "0");
    setting("linesafteraddress", "0");
    print();
    EXPECT_EQ(printing::billState().H, 5);  // shop, address, tel, ref, blank: cut at 5
    setting("totalheadcount", "12");
    setting("linesafterheader", "1");
    const auto lines = print();
    EXPECT_EQ(printing::billState().H, 12);  // 8 lines, padded with blanks to 12
    expectGolden("header_padded.txt");
}

TEST_F(BillTest, FooterAlignmentsAreCaseSensitive) {
    conn->Execute(
        "update aShopPrintMessages set Allignment = 'l' where ShopId = 1 and MessageId = 2 "
        "and TransType = 'DINV'");
    addLine(1, 10, 10, 1);
    setAmount(10);
    const auto lines = print();
    const auto thanks = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Thank you for shopping with us") != std::string::npos;
    });
    ASSERT_NE(thanks, lines.end());
    // The 30-character message is centred: (80 - 30) / 2 = 25 spaces.
    EXPECT_EQ(*thanks, std::string(25, ' ') + "Thank you for shopping with us");
    EXPECT_EQ(thanks[1], "");
    // The 15-character address is right-aligned: 80 - 15 = 65 spaces.
    EXPECT_EQ(thanks[2], std::string(80 - 15, ' ') + "www.example.com");
}

TEST_F(BillTest, PageWidthIsTrimmedAndLettersStopThePrint) {
    addLine(1, 10, 10, 1);
    setAmount(10);
    // A trailing space after the number is accepted, as the empty error log below shows.
    setting("pagewidth", "80 ");
    print();
    EXPECT_EQ(errorLog(), "");
    // Removed so that the exists check below sees only what the failing print wrote.
    std::filesystem::remove(folder / "bill.prn");
    setting("pagewidth", "eighty");
    print();
    EXPECT_NE(errorLog().find("PrintBill "), std::string::npos);
    EXPECT_NE(errorLog().find("Type mismatch"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "bill.prn"));
    EXPECT_EQ(printing::billState().output, nullptr);
}

TEST_F(BillTest, TheFooterReservationCountsThePrintedMessages) {
    // 3 'DINV' messages and no 'pos' one: counting 'pos' would put every line on one page
    // and run the footer 3 lines past it.
    conn->Execute("delete from aShopPrintMessages where TransType = 'pos'");
    setting("noofrecords", "30");
    singleLineAddress();
    for (int i = 1; i <= 6; ++i) addLine(1, i, i, 1, "Line " + std::to_string(i));
    // The six lines sum to 1 + ... + 6 = 21.
    setAmount(20);  // a discount of 1: the discount line and its separator print
    const auto lines = print();
    expectGolden("dinv_footer.txt");
    expectPagesFit(lines, 30);
}

// At 30 lines a page, this header and the footer (three messages and the total) leave room for
// exactly three lines: three print on one page with one header and no form feed; a fourth moves
// the last line to a second page.
TEST_F(BillTest, ABillThatExactlyFillsItsPagePrintsAsOnePage) {
    setting("noofrecords", "30");
    singleLineAddress();
    const auto headers = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Sl.No") != std::string::npos;
        });
    };
    // 1 + 2 + 3 = 6 matches setAmount(6), so no discount line adds to the footer.
    for (int i = 1; i <= 3; ++i) addLine(1, i, i, 1, "Line " + std::to_string(i));
    setAmount(6);
    const auto full = print();
    EXPECT_EQ(pageCount(full), 1u);
    EXPECT_EQ(headers(full), 1);
    expectPagesFit(full, 30);

    addLine(1, 4, 4, 1, "Line 4");
    // 10 is 1 + 2 + 3 + 4 again, still with no discount line.
    setAmount(10);
    const auto over = print();
    EXPECT_EQ(pageCount(over), 2u);
    EXPECT_EQ(headers(over), 2);
}

// Characters of four UTF-8 bytes the printer lacks print as one '?' each, also where the
// description is cut, so the detail line keeps its 80 columns.
TEST_F(BillTest, FourByteCharactersPrintAsOneColumnEach) {
    const std::string emoji = "\xf0\x9f\x98\x80", rareCjk = "\xf0\xa0\x80\x80";
    addLine(1, 10, 10, 1, "Mug " + emoji + " " + rareCjk + std::string(24, 'x') + emoji + "tail");
    setAmount(10);
    const auto lines = print();
    const auto detail = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Mug") != std::string::npos;
    });
    ASSERT_NE(detail, lines.end());
    EXPECT_EQ(detail->size(), 80u) << *detail;
    // Each four-byte character takes one column: 4 + 1 + 1 + 1 + 24 + 1 = 32 columns, so "tail" is
    // cut and one space pads the field.
    EXPECT_EQ(detail->substr(6, 33), "Mug ? ?" + std::string(24, 'x') + "? ");  // cut to 32
}

TEST_F(BillTest, NoPrintableLineIsLoggedWithTheOutputClosed) {
    // No line is added, so the bill has nothing to print.
    setAmount(10);
    print();
    EXPECT_NE(errorLog().find("PrintBill "), std::string::npos);
    EXPECT_EQ(readOutput("bill.prn"), "");
    EXPECT_EQ(printing::billState().output, nullptr);
}

TEST_F(BillTest, APortThatIsAFolderIsLoggedWithTheOutputClosed) {
    std::filesystem::create_directories(folder / "spool");
    // The port names a directory, which cannot be opened as an output file.
    setting("port", "spool");
    addLine(1, 10, 10, 1);
    print();
    EXPECT_NE(errorLog().find("PrintBill "), std::string::npos);
    EXPECT_NE(errorLog().find("Path/File access error"), std::string::npos);
    EXPECT_EQ(printing::billState().output, nullptr);
}

// The bill reaches the port in one write at its end; a print that stops part way still
// leaves what it printed before the failure.
TEST_F(BillTest, ALineThatStopsThePrintLeavesTheLinesBeforeIt) {
    conn->Execute("update aShops set miscsettings13 = 'x' where ShopId = 1");  // P off
    addLine(2, 20, 10, 2, "A line that prints");
    addLine(0, 5, 5, 1, "B line of no quantity");  // its rate divides by zero
    setAmount(25);
    print();
    EXPECT_NE(errorLog().find("PrintBill "), std::string::npos);
    const std::string text = readOutput("bill.prn");
    EXPECT_NE(text.find("A line that prints"), std::string::npos);
    EXPECT_EQ(text.find("B line of no quantity"), std::string::npos);
    // The footer never prints, because the print stops at the second line.
    EXPECT_EQ(text.find("BILL TOTAL"), std::string::npos);
    EXPECT_EQ(printing::billState().output, nullptr);
}

// The footer's rows are read once per print; the next print reads them afresh.
TEST_F(BillTest, TheNextPrintReadsTheFooterAfresh) {
    addLine(1, 10, 10, 1);
    setAmount(10);
    print();
    EXPECT_NE(readOutput("bill.prn").find("manager - "), std::string::npos);
    conn->Execute("update Lousers set Username = 'clerk' where userid = 1");
    print();
    EXPECT_NE(readOutput("bill.prn").find("clerk - "), std::string::npos);
}

TEST_F(BillTest, AHeaderErrorIsLoggedAndThePrintGoesOn) {
    // The header's city lookup finds no row: it is logged under HeaderPrint only, and the bill
    // total still prints.
    conn->Execute("update acustomermaster set cityid = 999 where customerid = 2");
    addLine(1, 10, 10, 1);
    setAmount(10);
    const auto lines = print();
    EXPECT_NE(errorLog().find("HeaderPrint "), std::string::npos);
    EXPECT_EQ(errorLog().find("PrintBill "), std::string::npos);
    EXPECT_NE(readOutput("bill.prn").find("BILL TOTAL"), std::string::npos);
}

TEST_F(BillTest, ToScreenPrintsToTheTextToScreenFile) {
    setting("printtoscreen", "1");
    addLine(1, 10, 10, 1);
    setAmount(10);
    // PrintBill is called directly here instead of through print(), and its output is read from
    // Direct.txt.
    printing::PrintBill(kDocument);
    EXPECT_FALSE(std::filesystem::exists(folder / "bill.prn"));
    EXPECT_NE(readOutput("Direct.txt").find("BILL TOTAL"), std::string::npos);
}

TEST(BillLinesTest, SeparatorAndPads) {
    struct Case {
        long W, spaces;
        std::string line;
    };
    // With spaces, both W = 5 and W = 3 give the three-character "- -", while W = 2, W = 1 and W =
    // 0 give an empty line.
    for (const Case& c : {Case{80, 0, std::string(80, '-')}, Case{1, 1, ""}, Case{1, 0, ""},
                          Case{5, 1, "- -"}, Case{3, 1, "- -"}, Case{2, 1, ""}, Case{0, 0, ""}}) {
        EXPECT_EQ(printing::separatorLine(c.W, c.spaces), c.line) << c.W << " " << c.spaces;
    }
    const std::string spaced = printing::separatorLine(80, 1);
    EXPECT_EQ(spaced.size(), 79u);
    // Width 80 with spaces gives 40 dashes and 39 spaces, 79 characters.
    EXPECT_EQ(std::count(spaced.begin(), spaced.end(), '-'), 40);
    EXPECT_EQ(printing::Blanks(-3), "");
    // The text with its outer spaces dropped is 2 wide, giving (10 - 2) / 2 = 4 leading spaces;
    // the text then follows as given.
    EXPECT_EQ(printing::CenterText("  ab  ", 10),
              "    "
              "  ab  ");
    // Text wider than the width comes back unchanged.
    EXPECT_EQ(printing::CenterText("abcdefghijkl", 10), "abcdefghijkl");
    // Widths count characters, not bytes: a two-byte character counts as one column, so 4 keeps it
    // and textLength gives 4.
    EXPECT_EQ(printing::leftText("caf\xc3\xa9s", 4), "caf\xc3\xa9");
    EXPECT_EQ(printing::textLength("caf\xc3\xa9"), 4u);
}

}  // namespace
}  // namespace siq::testing

namespace siq::testing {
namespace {

TEST_F(BillTest, SpaceInLineCodeShapesEverySeparator) {
    addLine(1, 10, 10, 1);
    setAmount(10);
    struct Case {
        const char *width, *spaces;
        std::string separator;
    };
    // "-" followed by 39 " -" is the 79-character separator that width 80 with spaces gives.
    std::string spaced = "-";
    for (int i = 1; i < 40; ++i) spaced += " -";
    for (const Case& c : {Case{"80", "0", std::string(80, '-')}, Case{"80", "1", spaced},
                          Case{"1", "1", ""}, Case{"1", "0", ""}}) {
        setting("pagewidth", c.width);
        setting("spaceinlinecode", c.spaces);
        const auto lines = print();
        const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Descrpition") != std::string::npos;
        });
        ASSERT_NE(heading, lines.end());
        // The separators above and below the heading both follow the two settings; at width 1 both
        // are empty.
        EXPECT_EQ(heading[-1], c.separator) << c.width << "/" << c.spaces;
        EXPECT_EQ(heading[1], c.separator) << c.width << "/" << c.spaces;
    }
    EXPECT_EQ(errorLog(), "");
}

}  // namespace
}  // namespace siq::testing
