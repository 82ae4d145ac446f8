/*
 * Checks the conversion between UTF-8 and the UTF-16 that Java strings use. Well-formed text must
 * survive in both directions, while malformed input must turn into U+FFFD without swallowing the
 * valid characters next to it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/java/JniText.h"

namespace jni_text = platform::jni_text;

namespace {

struct TextCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// GoogleTest finds this by the argument's type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TextCase& test, std::ostream* out) {
    *out << test.name;
}

class JniTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(JniTextTest, Utf8AndUtf16RoundTrip) {
    EXPECT_EQ(jni_text::Utf16FromUtf8(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(jni_text::Utf8FromUtf16(GetParam().utf16), GetParam().utf8);
}

// The gift emoji U+1F381 is the pair D83C DF81 in UTF-16. The text with a NUL inside is built with
// an explicit length of 3, as a plain literal would end at the NUL and test only "a".
INSTANTIATE_TEST_SUITE_P(
    Texts, JniTextTest,
    ::testing::Values(TextCase{"Empty", "", u""}, TextCase{"Ascii", "Reward", u"Reward"},
                      TextCase{"Chinese", "宝箱激励", u"宝箱激励"},
                      // Outside the basic plane: a surrogate pair in Java, four bytes in UTF-8
                      // (JNI's modified UTF-8 would give six).
                      TextCase{"Emoji", "\xF0\x9F\x8E\x81", u"\U0001F381"},
                      TextCase{"NulInside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const auto& test) { return std::string(test.param.name); });

class JniMalformedUtf8Test : public ::testing::TestWithParam<TextCase> {};

// Checked in one direction only, as a replacement no longer tells which bytes it stood for.
TEST_P(JniMalformedUtf8Test, EachMalformedSequenceBecomesOneReplacement) {
    EXPECT_EQ(jni_text::Utf16FromUtf8(GetParam().utf8), GetParam().utf16);
}

// Several bytes can share one replacement: E5 AE promises a third byte, so both become one U+FFFD
// and the z after them stays. E0 80 AF is a slash spelled in three bytes, ED A0 80 encodes the
// surrogate D800, and F4 90 80 80 would be U+110000, one past the last code point. The literal
// after FF is split because the a would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Sequences, JniMalformedUtf8Test,
                         ::testing::Values(TextCase{"LoneContinuation", "a\x80z", u"a\uFFFDz"},
                                           TextCase{"Truncated", "a\xE5\xAEz", u"a\uFFFDz"},
                                           TextCase{"TruncatedAtEnd", "a\xF0\x9F", u"a\uFFFD"},
                                           TextCase{"Overlong", "\xE0\x80\xAF", u"\uFFFD"},
                                           TextCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD"},
                                           TextCase{"AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD"},
                                           TextCase{"InvalidLead",
                                                    "\xFF"
                                                    "a",
                                                    u"\uFFFDa"}),
                         [](const auto& test) { return std::string(test.param.name); });

// D800 needs a low surrogate after it but meets b, which must be kept; DC00 comes with no high
// surrogate before it. EF BF BD is U+FFFD in UTF-8.
TEST(JniTextUtf16Test, AnUnpairedSurrogateBecomesAReplacement) {
    EXPECT_EQ(jni_text::Utf8FromUtf16(std::u16string(u"a") + char16_t(0xD800) + u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(jni_text::Utf8FromUtf16(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

}  // namespace
