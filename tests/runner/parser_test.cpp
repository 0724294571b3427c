/*
 * Checks the scenario parser: splitWords cutting one line into words, and parseScript turning a
 * whole text into numbered lines. Each word carries its text and whether it came from an =sql
 * prefix.
 */
#include <gtest/gtest.h>

#include "script_parser.h"

namespace siq::script {
namespace {

// One line and the words expected from it, each as its text and the fromSql flag.
struct WordsCase {
    const char* line;
    std::vector<std::pair<std::string, bool>> words;  // text, fromSql
};

TEST(ScriptParser, SplitsWordsQuotesEscapesCommentsAndSqlValues) {
    // Quotes keep spaces and #, backslash escapes quotes, backslashes, \n and \t while an unknown
    // one like \q stays as written, =sql or =SQL marks the next quoted word, an empty quoted word
    // is kept and a trailing carriage return is dropped.
    const WordsCase cases[] = {
        {"click FrmMaster.cmdnew", {{"click", false}, {"FrmMaster.cmdnew", false}}},
        {"  type\tfrmINV.txtQty  \"2.5\"  ",
         {{"type", false}, {"frmINV.txtQty", false}, {"2.5", false}}},
        {"expect-msg \"Say \\\"yes\\\"\\nor \\\\ no\\t!\"",
         {{"expect-msg", false}, {"Say \"yes\"\nor \\ no\t!", false}}},
        {"answer \"Delete # line\" Yes # the comment",
         {{"answer", false}, {"Delete # line", false}, {"Yes", false}}},
        {"show# comment right after", {{"show", false}}},
        {"# only a comment", {}},
        {"", {}},
        {"expect a.b \"\"", {{"expect", false}, {"a.b", false}, {"", false}}},
        {"pick-data x.cbo =SQL \"select 2\"",
         {{"pick-data", false}, {"x.cbo", false}, {"select 2", true}}},
        {"expect-sql =sql \"select 'q'\" =sql \"select 1\"",
         {{"expect-sql", false}, {"select 'q'", true}, {"select 1", true}}},
        {"expect-file \"a\\qb\" 1 x",
         {{"expect-file", false}, {"a\\qb", false}, {"1", false}, {"x", false}}},
        {"show\r", {{"show", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<Value> words = splitWords(c.line);
        ASSERT_EQ(words.size(), c.words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].text, c.words[i].first);
            EXPECT_EQ(words[i].fromSql, c.words[i].second);
        }
    }
}

TEST(ScriptParser, RefusesUnreadableLines) {
    // Refused: an unclosed quote, =sql with nothing after it or followed by another =sql, and text
    // stuck to a closing quote.
    for (const char* line :
         {"type a.b \"open", "expect a.b =sql", "expect a.b =sql =sql \"x\"", "type a.b \"x\"y"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(splitWords(line), std::invalid_argument);
    }
}

TEST(ScriptParser, KeepsLineNumbersAndMarksBadLinesToAbortLater) {
    // Comment and blank lines are dropped but every line is counted, CRLF ones included; commands
    // are lowercased, and a bad line is kept with its error instead of throwing.
    const auto lines = parseScript("# header\r\n\r\nSHOW\r\nclick \"unclosed\n  \nexpect-no-msg");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].command, "show");
    EXPECT_TRUE(lines[0].error.empty());
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_FALSE(lines[1].error.empty());
    EXPECT_EQ(lines[2].number, 6);
    EXPECT_EQ(lines[2].command, "expect-no-msg");
    EXPECT_TRUE(lines[2].args.empty());
}

}  // namespace
}  // namespace siq::script
