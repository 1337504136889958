#pragma once
// UTF-8, the encoding of every text of the game, read and written one code point at a time.
// Bytes that do not form a well-formed sequence (a stray or cut byte, an overlong form, an
// encoded surrogate, a value past U+10FFFF) read as U+FFFD, one per byte.
#include <string>
#include <string_view>

namespace engine {

// The code point at the front of `text`, which it consumes.
char32_t TakeCodePoint(std::string_view& text);
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
