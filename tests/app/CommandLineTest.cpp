/*
 * Feeds argument lists to CommandLine::Parse and checks the text of the UsageError it throws. The
 * tests go through ParseError, which turns a refusal into its message and an acceptance into an
 * empty string, so both outcomes are compared as plain text. The cases cover ill-formed UTF-8, the
 * length and escaping of quoted values, and limits on ad network times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// The message Parse gives, or "" when it accepts the arguments.
std::string ParseError(const std::vector<std::string>& i_Args) {
    try {
        CommandLine::Parse(i_Args);
    } catch (const UsageError& e) {
        return e.what();
    }
    return "";
}

TEST(CommandLineTest, ValuesThatAreNotUtf8AreRefusedForEveryOption) {
    // Neither \xFF nor \xFE can occur in UTF-8. The message must spell them out as visible text,
    // and it counts arguments from 1, so the value after the option is argument 2.
    const std::string bad = "x\xFF\xFE";
    for (const char* option : {"--frames", "--data-dir", "--assets", "--autoplay", "--games", "--seed", "--screenshot-dir",
                               "--screenshot-size", "--ads"}) {
        const std::string message = ParseError({option, bad});
        EXPECT_NE(message.find("argument 2 is not valid UTF-8: \"x\\xFF\\xFE\""), std::string::npos) << option << ": " << message;
    }
    // \xC3 opens a two-byte character that "(" cannot complete; \xE2\x82 below is a three-byte
    // character cut short.
    EXPECT_NE(ParseError({"--headless", "--ads", "fill=\xC3("}).find("argument 3 is not valid UTF-8"), std::string::npos);
    EXPECT_NE(ParseError({"--he\xE2\x82"}).find("argument 1 is not valid UTF-8"), std::string::npos);
}

TEST(CommandLineTest, MessagesQuoteValuesShortAndEscaped) {
    const std::string huge(100000, '9');
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frames", huge}, {"--seed", huge}, {"--autoplay", huge}, {"--ads", huge}, {"--ads", "fill=" + huge + "x"},
             {"--screenshot-size", huge}, {"--" + huge}}) {
        const std::string message = ParseError(args);
        EXPECT_FALSE(message.empty()) << args[0];
        EXPECT_LT(message.size(), 200u) << args[0];
    }
    // Printed raw, the line break would split the message and the escape byte would start a
    // terminal control sequence.
    const std::string escaped = ParseError({"--autoplay", "bet\n\x1B[2J"});
    EXPECT_NE(escaped.find("\"bet\\n\\x1B[2J\""), std::string::npos) << escaped;
    EXPECT_EQ(escaped.find('\n'), std::string::npos);
}

TEST(CommandLineTest, AdNetworkTimesBeyondReasonAreRefused) {
    EXPECT_NE(ParseError({"--ads", "latency=100000"}).find("--ads: ad network setting \"latency\""), std::string::npos);
    EXPECT_NE(ParseError({"--ads", "length=1e300"}).find("\"length\""), std::string::npos);
    EXPECT_EQ(ParseError({"--ads", "latency=60,length=300"}), "");
}

} // namespace
