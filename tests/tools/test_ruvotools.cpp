/*
 * Tests the tool functions `TextToInt`, `PadRight` and `PadLeft`, and the link openers
 * `OpenWebPage`, `SendMail` and `OpenDocument`, together with `MailTarget` and `DocumentUrl`. For
 * the link tests, a `LinkCatcher` is alive while each opener runs and collects the addresses it
 * receives in `opened`. This checks that each address arrives once, whole and with the right
 * scheme. `CaseName` turns a case's text into a gtest parameter name.
 */
#include "tools/RuvoTools.h"

#include "casename.h"
#include "linkcatcher.h"

#include <functional>
#include <gtest/gtest.h>

struct TextToIntCase {
    const char* text;
    std::int32_t expected;
};

class TextToIntTest : public ::testing::TestWithParam<TextToIntCase> {};

TEST_P(TextToIntTest, Converts) {
    const auto& c = GetParam();
    // The text is decoded as UTF-8 so that the non-ASCII digit case reaches `TextToInt` as real
    // characters.
    EXPECT_EQ(TextToInt(QString::fromUtf8(c.text)), c.expected) << "text: \"" << c.text << "\"";
}

// Decimal may carry a sign and leading blanks. Hex may be prefixed by `$`, `0x`/`0X` or a lone
// `x`, and `$FFFFFFFF` wraps to -1. Anything beyond 32 bits, trailing characters or blanks, a bare
// sign or prefix, and non-ASCII digits all give 0. The minimum is written as -2147483647 - 1
// because 2147483648 alone does not fit in an `int`.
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
                      TextToIntCase{"$1G", 0}, TextToIntCase{"١٢", 0}),
    [](const auto& info) { return CaseName(info.param.text); });

// Blanks go on the side away from the text until the width is reached, and longer texts stay
// whole. Width counts characters, so "Jürgen" (6) gets two blanks to reach 8.
TEST(PaddingTest, FillsWithBlanksUpToTheWidthAndNeverCuts) {
    const struct {
        const char* text;
        quint8 width;
        const char* right;
        const char* left;
    } cases[] = {{"abc", 5, "abc  ", "  abc"},   {"", 3, "   ", "   "},
                 {"12345", 5, "12345", "12345"}, {"1234567", 5, "1234567", "1234567"},
                 {"ab", 0, "ab", "ab"},          {"Jürgen", 8, "Jürgen  ", "  Jürgen"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PadRight(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.right))
            << c.text << " " << int(c.width);
        EXPECT_EQ(PadLeft(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.left))
            << c.text << " " << int(c.width);
    }
}

// ---------------------------------------------------------------- links

struct LinkCase {
    const char* what;
    // Returns what the opener reported, which must be true.
    std::function<bool()> open;
    const char* expected; // the address the opener receives
    const char* scheme;
};

class LinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTest, ReachesTheOpenerWhole) {
    const auto& c = GetParam();
    LinkCatcher catcher;
    EXPECT_TRUE(c.open());
    ASSERT_EQ(catcher.opened.size(), 1) << c.what;
    EXPECT_EQ(catcher.opened[0].toString(), QString::fromUtf8(c.expected)) << c.what;
    EXPECT_EQ(catcher.opened[0].scheme(), QString::fromLatin1(c.scheme)) << c.what;
}

// An address over eighty characters checks that nothing truncates it on the way to the opener.
const char LongAddress[] = "https://www.example.com/index.php?id=quintra&checkversion=1.4"
                           "&lang=de&from=menu&note=this-address-is-well-beyond-eighty-characters";

INSTANTIATE_TEST_SUITE_P(
    Addresses, LinkTest,
    ::testing::Values(
        LinkCase{"web page", [] { return OpenWebPage("https://www.example.com"); },
                 "https://www.example.com", "https"},
        LinkCase{"mail", [] { return SendMail("helvox@example.com"); }, "mailto:helvox@example.com",
                 "mailto"},
        LinkCase{"long address", [] { return OpenWebPage(LongAddress); }, LongAddress, "https"},
        LinkCase{"long mail address",
                 [] {
                     return SendMail("a.very.long.name.for.a.mailbox.that.goes.on.and.on"
                                     "@mail.example.org");
                 },
                 "mailto:a.very.long.name.for.a.mailbox.that.goes.on.and.on@mail.example.org",
                 "mailto"},
        LinkCase{"document",
                 [] {
                     // `OpenDocument`'s result is not checked, so only the caught file URL, blank
                     // included, is tested.
                     OpenDocument("/tmp/Quintra Regeln.txt", "");
                     return true;
                 },
                 "file:///tmp/Quintra Regeln.txt", "file"}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(LinkTargetTest, MailGoesThroughTheMailToPrefix) {
    // `MailTarget` prefixes "MailTo:", and `DocumentUrl` still reads that as the `mailto` scheme.
    // A drive-letter path becomes a `file` URL.
    EXPECT_EQ(MailTarget("helvox@example.com"), "MailTo:helvox@example.com");
    // The capitalised prefix is still the mail scheme to the opener.
    EXPECT_EQ(DocumentUrl(MailTarget("helvox@example.com")).scheme(), "mailto");
    EXPECT_EQ(DocumentUrl("C:/Spiele/Quintra.txt").scheme(), "file");
}
