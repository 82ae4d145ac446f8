/*
 * Converts text between UTF-8 and UTF-16 and passes it over JNI as plain UTF-16 units. Text bound
 * for Java is decoded to code points, written as units and handed to NewString; text from Java is
 * copied into a buffer of units and encoded from there. Malformed input fails in neither direction
 * but turns into a replacement character, and no state is kept between calls.
 */
#include "platform/java/JniText.h"

namespace platform {

namespace jni_text {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// Does not check its argument: the callers here pass no surrogate and nothing above 0x10FFFF. The
// lead byte holds the top bits and each following byte six more, so U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
    // The smallest code point each sequence length may carry (shorter forms are overlong).
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            // A stray continuation byte, or a byte that can start no valid sequence, uses up one
            // byte, and decoding resumes at the next.
            out += kReplacement;
            ++i;
            continue;
        }
        int taken = 1;
        // Stops at the first byte that is not a continuation and leaves it to be decoded on its
        // own: E2 82 41 gives U+FFFD and then "A".
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        i += taken;
        if (taken < length || code < kSmallest[length] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            out += kReplacement;
        } else if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 here, whose upper ten bits give D83D and lower ten DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bound is tested before the next unit is read, so a high surrogate at the end of the
        // text counts as unpaired.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

jstring NewJavaString(JNIEnv& env, std::string_view text) {
    const std::u16string units = Utf16FromUtf8(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env.NewString(reinterpret_cast<const jchar*>(units.data()),
                         static_cast<jsize>(units.size()));
}

std::string FromJavaString(JNIEnv& env, jstring text) {
    if (!text) {
        return {};
    }
    // GetStringLength counts UTF-16 units, so the buffer fits the copied region exactly.
    std::u16string units(static_cast<std::size_t>(env.GetStringLength(text)), u'\0');
    env.GetStringRegion(text, 0, static_cast<jsize>(units.size()),
                        reinterpret_cast<jchar*>(units.data()));
    return Utf8FromUtf16(units);
}

}  // namespace jni_text

}  // namespace platform
