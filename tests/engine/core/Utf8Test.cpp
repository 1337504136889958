/*
 * Checks UTF-8 decoding and encoding. Malformed input is never dropped or merged: each bad byte
 * becomes its own U+FFFD, so a three-byte encoded surrogate gives three.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

namespace {

TEST(Utf8, WellFormedTextRoundTripsAndEveryMalformedByteReadsAsOneReplacement) {
    struct Row {
        const char* name;
        std::string bytes;
        std::u32string codePoints;
    };
    const Row rows[] = {
        {"every length", "aü日🎯", U"aü日🎯"},
        {"the last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"a stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"a sequence cut short", "a\xE6\x97", U"a\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(engine::DecodeUtf8(row.bytes), row.codePoints);
    }
    std::string written;
    // The four characters take one, two, three and four bytes, so each encoding length is written
    // once.
    for (char32_t cp : std::u32string(U"aü日🎯")) engine::AppendUtf8(written, cp);
    EXPECT_EQ(written, "aü日🎯");
}

}  // namespace
