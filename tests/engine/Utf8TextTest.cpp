/*
 * Checks the UTF-8 helpers with two tables: byte strings with their expected validity, and texts
 * with their exact quoted form. Each quoted result also goes back through the validity check,
 * which ties the two functions together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8Text.h"

using engine::Utf8Text;

namespace {

TEST(Utf8TextTest, ValidityFollowsTheEncodingRules) {
    const struct {
        std::string Text;
        bool Valid;
    } cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", true}, // two, three and four bytes
        {"\xFF", false},
        {"\xC3", false},                 // cut short
        {"\xC0\xAF", false},             // overlong "/"
        {"\xE0\x80\xAF", false},         // overlong "/"
        {"\xED\xA0\x80", false},         // a surrogate half
        {"\xF4\x90\x80\x80", false},     // beyond U+10FFFF
        {"\xE2\x82", false},             // cut short
        {"ok\x80", false},               // a lone continuation byte
    };
    // The text is printed through Quote on failure because the invalid rows hold raw bytes that
    // would garble the test output.
    for (const auto& c : cases) EXPECT_EQ(Utf8Text::IsValid(c.Text), c.Valid) << Utf8Text::Quote(c.Text);
}

// Long texts keep 32 characters before the dots, not 32 bytes: 31 x's and a two-byte character
// stay whole at 33 bytes. A text of exactly 32 gets no dots.
TEST(Utf8TextTest, QuotesAreShortOneLineAndValid) {
    const struct {
        std::string Text;
        std::string Quoted;
    } cases[] = {
        {"fill", "\"fill\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
        {"\x1B[2J\x7F", "\"\\x1B[2J\\x7F\""},
        {"\xC2\x9B" "31m", "\"\\xC2\\x9B31m\""},   // the one-character escape of some terminals
        {"\xFF\xFE", "\"\\xFF\\xFE\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
        {std::string(40, 'x'), "\"" + std::string(32, 'x') + "...\""},
        {std::string(32, 'x'), "\"" + std::string(32, 'x') + "\""},
        {std::string(31, 'x') + "\xC3\xA9" + "tail", "\"" + std::string(31, 'x') + "\xC3\xA9...\""}, // cut between characters
    };
    for (const auto& c : cases) {
        const std::string quoted = Utf8Text::Quote(c.Text);
        EXPECT_EQ(quoted, c.Quoted);
        EXPECT_TRUE(Utf8Text::IsValid(quoted)) << quoted;
    }
}

} // namespace
