/*
 * Checks Base64 decoding against a table of accepted and refused texts, then encodes and decodes
 * byte strings of growing length. Refused text yields nullopt, which differs from a successful
 * decode to no bytes.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64Test, DecodesStandardTextAndRefusesAnythingElse) {
    struct Case {
        const char* Text;
        std::optional<std::string> Bytes;
    };
    // For "TQ==", T is 19 and Q is 16, so the byte is 19 * 4 + 16 / 16 = 77, which is 'M'. Line
    // breaks are skipped and do not count towards the groups of four.
    const Case cases[] = {
        {"", std::string()},
        {"TWFu", std::string("Man")},
        {"TWE=", std::string("Ma")},
        {"TQ==", std::string("M")},
        {"TW\r\nFu\n", std::string("Man")},
        {"+/+/", std::string("\xfb\xff\xbf", 3)},
        {"TWF", std::nullopt},      // not a whole group
        {"TQ=", std::nullopt},      // padding short of the group
        {"T===", std::nullopt},     // too much padding
        {"TQ==TWFu", std::nullopt}, // text after the padding
        {"TW-u", std::nullopt},     // the URL alphabet is not this one
        {"TWFu\x01", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto decoded = engine::Base64::Decode(c.Text);
        ASSERT_EQ(decoded.has_value(), c.Bytes.has_value());
        if (decoded) {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.Bytes);
        }
    }
}

TEST(Base64Test, EncodingRoundTrips) {
    std::vector<uint8_t> bytes;
    // The byte is appended after the check, so lengths 0 to 299 are tried, covering each padding
    // case.
    for (int n = 0; n < 300; ++n) {
        const std::string text = engine::Base64::Encode(bytes.data(), bytes.size());
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(engine::Base64::Decode(text), bytes) << n;
        bytes.push_back(static_cast<uint8_t>(n * 37 + 11));
    }
}

} // namespace
