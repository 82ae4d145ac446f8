#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace platform {

// Text between the game (UTF-8) and Java (UTF-16). The conversions are written here rather than
// through JNI's "modified UTF-8" calls, which encode characters outside the basic plane
// differently from UTF-8 and reject (under -Xcheck:jni) text that is not in their form.
namespace jni_text {

// UTF-16 of UTF-8 text; each malformed sequence becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);
// UTF-8 of UTF-16 text; each unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

// A new local Java string of the text; null with a Java exception pending when out of memory.
jstring NewJavaString(JNIEnv& env, std::string_view text);
// The text of a Java string; empty for null.
std::string FromJavaString(JNIEnv& env, jstring text);

}  // namespace jni_text

}  // namespace platform
