#include "store/line_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tolvane {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
    std::string bytes;
    Lines lines;
};

TEST(SplitLines, AcceptsEveryLineBreakAndStopsAtNul) {
    const SplitCase cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},              // no final break
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},  // an empty line counts
        {"a\n\rb", {"a", "", "b"}},          // LF then CR is two breaks
        {"a\r\r\nb", {"a", "", "b"}},        // lone CR, then CR LF
        {"\r\n", {""}},
        {"", {}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},  // NUL ends the text
        {std::string("\0a", 2), {}},
        {"x=\xe9\x80\x81", {"x=\xe9\x80\x81"}},  // bytes above 0x7F pass unchanged
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << "input: " << testing::PrintToString(c.bytes);
    }
}

// Any bytes read and written again come out with every break as CR LF, a
// break after the last line, and nothing from a NUL on.
TEST(SplitLines, RoundTripNormalisesAnyBytes) {
    auto normalised = [](std::string text) {
        text = text.substr(0, text.find('\0'));
        std::string unix;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            unix += text[i] == '\r' ? '\n' : text[i];
        }
        if (!unix.empty() && unix.back() != '\n') unix += '\n';
        std::string crlf;
        for (char c : unix) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return crlf;
    };
    std::mt19937 random(7);
    const char alphabet[] = {'a', '=', '\r', '\n', '\0', '\xff'};
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 12, ' ');
        for (char& c : bytes) c = alphabet[random() % sizeof alphabet];
        EXPECT_EQ(JoinLines(SplitLines(bytes)), normalised(bytes)) << testing::PrintToString(bytes);
    }
}

TEST(JoinLines, PutsCrLfAfterEveryLineIncludingTheLast) {
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinLines({""}), "\r\n");
    EXPECT_EQ(JoinLines({}), "");
}

TEST(KeyValueLine, SplitsAtTheFirstEquals) {
    struct Case {
        std::string line, name, value;
    };
    const Case cases[] = {
        {"GroupName=abc", "GroupName", "abc"},
        {"URL=a=b=c", "URL", "a=b=c"},
        {"Email=", "Email", ""},
        {"=value", "", "value"},
        {"[Groups]", "", "[Groups]"},  // no "=": no name, the whole line is the value
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOfLine(c.line), c.name) << c.line;
        EXPECT_EQ(ValueOfLine(c.line), c.value) << c.line;
    }
}

TEST(EqualsIgnoringCase, FoldsAsciiLettersOnly) {
    EXPECT_TRUE(EqualsIgnoringCase("[EndGroups]", "[endGROUPS]"));
    EXPECT_FALSE(EqualsIgnoringCase("[EndGroups]", "[EndGroups] "));
    EXPECT_FALSE(EqualsIgnoringCase("@", "`"));  // 0x40 and 0x60 differ by the case bit
    EXPECT_FALSE(EqualsIgnoringCase("[", "{"));
}

}  // namespace
}  // namespace tolvane
