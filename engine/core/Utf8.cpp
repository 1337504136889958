/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 calls TakeCodePoint until its view is
 * empty; each call removes at least one byte, so malformed text cannot stall the loop. AppendUtf8
 * goes the other way, choosing one to four bytes by the size of the value.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

// The view must not be empty, as the lead byte is read at once.
char32_t TakeCodePoint(std::string_view& in) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    const unsigned char lead = byte(0);
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and 0xF5
    // upwards would exceed 0x10FFFF.
    const int extra = lead < 0x80   ? 0
                      : lead < 0xC2 ? -1
                      : lead < 0xE0 ? 1
                      : lead < 0xF0 ? 2
                      : lead < 0xF5 ? 3
                                    : -1;
    if (extra < 0 || in.size() < static_cast<std::size_t>(extra) + 1) {
        in.remove_prefix(1);
        return kReplacement;
    }
    // The mask keeps the lead's payload bits: E2 82 AC starts with 2, then grows to 0x82 and
    // 0x20AC.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(extra); ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            // Drops only the lead, so a valid character right after a broken sequence is still
            // decoded.
            in.remove_prefix(1);
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        in.remove_prefix(1);
        return kReplacement;
    }
    in.remove_prefix(static_cast<std::size_t>(extra) + 1);
    return cp;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    while (!text.empty()) out += TakeCodePoint(text);
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
