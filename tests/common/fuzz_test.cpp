// Random and mutated inputs: every reader ends in a value or a clear error, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "common/format.h"
#include "common/number_reader.h"
#include "common/rate_list.h"
#include "common/settings_file.h"
#include "platform/automation/error.h"
#include "test_files.h"

namespace siq {
namespace {

// RandomText wraps a seeded mt19937, so each test replays the same inputs from the same seed.
class RandomText {
  public:
    explicit RandomText(uint32_t seed) : rng_(seed) {}

    // below(n) draws uniformly from 0 to n - 1, so n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // The length is drawn from 0 to maxLength inclusive, so empty text occurs.
    std::string from(std::string_view alphabet, int maxLength) {
        std::string s;
        for (int n = below(maxLength + 1); n > 0; --n) s += alphabet[below(alphabet.size())];
        return s;
    }

    // Inserts, deletes or replaces a few characters.
    std::string mutate(std::string s, std::string_view alphabet) {
        // One to three edits are made. On an empty string the position is 0, and only an insert
        // changes anything.
        for (int n = 1 + below(3); n > 0; --n) {
            const size_t at = s.empty() ? 0 : below(s.size());
            const char c = alphabet[below(alphabet.size())];
            switch (below(3)) {
                case 0:
                    s.insert(s.begin() + at, c);
                    break;
                case 1:
                    if (!s.empty()) s.erase(at, 1);
                    break;
                default:
                    if (!s.empty()) s[at] = c;
                    break;
            }
        }
        return s;
    }

    // The exponent below(16) - 4 runs from -4 to 11, so magnitudes reach up to 1e11 and down to
    // tiny fractions.
    double number() {
        const double mantissa = std::uniform_real_distribution<double>(-1, 1)(rng_);
        return mantissa * std::pow(10.0, below(16) - 4);
    }

  private:
    std::mt19937 rng_;
};

// Each alphabet mixes the characters its reader understands with a stray x and separators, so
// malformed input is common.
constexpr std::string_view kRateAlphabet = "0123456789:-.eE +x";
constexpr std::string_view kNumberAlphabet = "0123456789+-.eE ,\t$x";

TEST(Fuzz, RateListParsesOrFailsClearlyAndRoundTrips) {
    RandomText random(20240305);
    const std::string seeds[] = {"1:3:-1:0.0325:", "7:-1:", "1:2:3:-1:0.5:2E-05:", ""};
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds use wholly random text; even rounds mutate a well-formed seed, so near-valid
        // lists are also reached.
        const std::string text =
            i % 2 ? random.from(kRateAlphabet, 24) : random.mutate(seeds[i % 4], kRateAlphabet);
        try {
            const RateList list = parseRateList(text);
            // A parsed list must pair each id with a rate, come back equal after writing and
            // reparsing, and give a factor that is not NaN for ids 0 to 3. Any failure must be
            // InvalidProcedureCall.
            ASSERT_EQ(list.ids.size(), list.rates.size()) << text;
            ASSERT_EQ(parseRateList(rateListText(list)), list) << text;
            const double factor = convertRate(list, random.below(4), random.below(4));
            ASSERT_FALSE(std::isnan(factor)) << text;
        } catch (const AutomationError& e) {
            ASSERT_EQ(e.number(), err::InvalidProcedureCall) << text;
        }
    }
}

TEST(Fuzz, NumberReaderAgreesWithItselfAndTheFormatter) {
    RandomText random(77);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = random.from(kNumberAlphabet, 12);
        double whole = 0;
        try {
            // val may fail only with Overflow, and otherwise returns a finite value. When
            // parseNumber accepts the text, both must agree.
            whole = val(text);
        } catch (const AutomationError& e) {
            ASSERT_EQ(e.number(), err::Overflow) << text;
            continue;
        }
        ASSERT_TRUE(std::isfinite(whole)) << text;
        double parsed;
        if (parseNumber(text, parsed)) {
            ASSERT_EQ(whole, parsed) << text;
        }
        try {
            // wholeNumber succeeding implies the text is numeric. It may fail on numeric text only
            // by overflowing.
            wholeNumber(text);
            ASSERT_TRUE(isNumericText(text)) << text;
        } catch (const AutomationError& e) {
            ASSERT_TRUE(!isNumericText(text) || e.number() == err::Overflow) << text;
        }
    }

    // decimals is the most places each pattern shows. The tolerance is half a unit in that last
    // place, plus 1e-14 of the value for double rounding.
    const struct {
        const char* pattern;
        int decimals;
    } patterns[] = {{"0.00##", 4}, {"#0.000", 3}, {"(#0.00##)", 4}, {"###,###,##0.00######", 8},
                    {"0", 0},      {"#", 0}};
    for (int i = 0; i < 20000; ++i) {
        const double value = random.number();
        const auto& p = patterns[random.below(std::size(patterns))];
        std::string shown = formatNumber(value, p.pattern);
        // Grouping commas and the opening parenthesis are removed so val can read the number. val
        // stops at the closing one by itself.
        std::erase(shown, ',');
        std::erase(shown, '(');
        const double tolerance = 0.5 * std::pow(10.0, -p.decimals) + std::fabs(value) * 1e-14;
        ASSERT_LE(std::fabs(val(shown) - value), tolerance) << value << " " << p.pattern;
    }
}

TEST(Fuzz, SettingsReaderReadsOrFailsClearly) {
    RandomText random(4711);
    siq::testing::ScratchFolder dir;
    const std::string keys[] = {"port", "PageWidth", "qty", "x"};
    const std::string lines[] = {
        "port :=COM1", "PAGEWIDTH :=40", "qty:=", ":=", "x :=NotFound", "", "# note", " :=y"};
    // Only 150 rounds are run, as each one writes a settings file.
    for (int i = 0; i < 150; ++i) {
        std::string content;
        for (int n = random.below(6); n > 0; --n) {
            std::string line = lines[random.below(std::size(lines))];
            if (random.below(3) == 0) line = random.mutate(line, "ab:= \r\n\0x");
            content += line + (random.below(2) ? "\r\n" : "\n");
        }
        // The alphabet is built with an explicit length of 9, so it includes the NUL byte.
        if (random.below(4) == 0) content = random.from(std::string_view("k :=\r\n\0v", 9), 40);
        const std::string path = dir.write("s.txt", content);
        try {
            // A found value never holds a line break, and a miss has an empty value. Any error
            // must be InvalidProcedureCall.
            const SettingLookup found = readSettingLine(keys[random.below(4)], path);
            ASSERT_EQ(found.value.find('\n'), std::string::npos) << content;
            if (!found.found) {
                ASSERT_TRUE(found.value.empty());
            }
        } catch (const AutomationError& e) {
            ASSERT_EQ(e.number(), err::InvalidProcedureCall) << content;
        }
    }
}

}  // namespace
}  // namespace siq
