#pragma once
// Where a text may break into lines, by ICU's line-breaking rules for its language:
//
//     const LineBreaks breaks = FindLineBreaks(U"Keine Leben mehr!", "de");
//     // breaks.preferred == {6, 12}: "Keine |Leben |mehr!"
//
// A position p means a line may start at code point p; each one follows a word and the
// spaces after it, so no line starts with a blank. Two sets:
// - preferred: where a line reads well. Between words in spaced scripts, between the
//   phrases of Japanese ("ヒントを|使って|..."), between the spaced words of Korean (its
//   syllables are kept together, as Korean readers expect).
// - allowed: every legal break, a superset of preferred. Inside a Japanese phrase or a
//   Korean word these are legal too, but only a phrase wider than the line should use them.
// A mandatory break (after a newline) is in both.
//
// The positions are kept per text and language, so laying the same text out at another
// size or width does not run ICU again. Any thread may ask.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

struct LineBreaks {
    std::vector<std::size_t> preferred;  // ascending, in (0, text length)
    std::vector<std::size_t> allowed;    // ascending, in (0, text length); holds preferred
};

// `language`: an ISO 639 code ("de", "ja"); "" or one ICU does not know reads as the root
// rules, which suit every spaced script.
LineBreaks FindLineBreaks(std::u32string_view text, std::string_view language);

}  // namespace engine
