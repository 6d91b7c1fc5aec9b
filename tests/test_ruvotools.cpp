/*
 * Pins down TextToInt and the two padding helpers through table-driven cases. TextToInt is
 * expected to accept an optional sign and leading blanks, and decimal or hex marked by $, 0x or x.
 * A 32-bit hex pattern wraps into a negative value, and anything it cannot take whole gives 0:
 * overflow, trailing characters, bare prefixes, decimals and digits of other scripts. PadRight and
 * PadLeft fill with blanks up to the width and leave longer text uncut.
 */
#include "tools/RuvoTools.h"

#include <gtest/gtest.h>

struct TextToIntCase {
    const char* text;
    std::int32_t expected;
};

class TextToIntTest : public ::testing::TestWithParam<TextToIntCase> {};

TEST_P(TextToIntTest, Converts) {
    const auto& c = GetParam();
    EXPECT_EQ(TextToInt(QString::fromUtf8(c.text)), c.expected) << "text: \"" << c.text << "\"";
}

// In hex, $FFFFFFFF fills 32 bits and reads as -1, while $100000000 needs a 33rd bit and gives 0;
// in decimal, 2147483648 is one past the largest value and also gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToIntTest,
    ::testing::Values(TextToIntCase{"42", 42}, TextToIntCase{"-5", -5}, TextToIntCase{"+7", 7},
                      TextToIntCase{"0", 0}, TextToIntCase{"   88", 88},
                      TextToIntCase{"2147483647", 2147483647},
                      TextToIntCase{"-2147483648", -2147483647 - 1}, TextToIntCase{"2147483648", 0},
                      TextToIntCase{"12345678901", 0}, TextToIntCase{"$1F", 31},
                      TextToIntCase{"0x10", 16}, TextToIntCase{"0XfF", 255}, TextToIntCase{"x7", 7},
                      TextToIntCase{"-$10", -16}, TextToIntCase{"$FFFFFFFF", -1},
                      TextToIntCase{"$100000000", 0}, TextToIntCase{"", 0}, TextToIntCase{"   ", 0},
                      TextToIntCase{"12a", 0}, TextToIntCase{"12 ", 0}, TextToIntCase{"-", 0},
                      TextToIntCase{"$", 0}, TextToIntCase{"0x", 0}, TextToIntCase{"1.5", 0},
                      TextToIntCase{"$1G", 0}, TextToIntCase{"١٢", 0}));

TEST(PaddingTest, FillsWithBlanksUpToTheWidthAndNeverCuts) {
    const struct {
        const char* text;
        quint8 width;
        const char* right;
        const char* left;
    } cases[] = {{"abc", 5, "abc  ", "  abc"},   {"", 3, "   ", "   "},
                 {"12345", 5, "12345", "12345"}, {"1234567", 5, "1234567", "1234567"},
                 {"ab", 0, "ab", "ab"},          {"Jürgen", 8, "Jürgen  ", "  Jürgen"}};
    // The width counts characters, not UTF-8 bytes: Jürgen has 6, so two blanks bring it to 8.
    for (const auto& c : cases) {
        EXPECT_EQ(PadRight(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.right))
            << c.text << " " << int(c.width);
        EXPECT_EQ(PadLeft(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.left))
            << c.text << " " << int(c.width);
    }
}
