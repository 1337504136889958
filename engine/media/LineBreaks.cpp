#include "engine/media/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
}

// ICU's line iterators, one per locale ("ja@lw=phrase" is the phrase-keeping one), made on
// first use: making one reads its rules and dictionaries.
class Iterators {
public:
    icu::BreakIterator* For(const std::string& locale) {
        auto it = iterators_.find(locale);
        if (it == iterators_.end()) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::BreakIterator> made(
                icu::BreakIterator::createLineInstance(icu::Locale(locale.c_str()), status));
            if (U_FAILURE(status)) made.reset();
            it = iterators_.emplace(locale, std::move(made)).first;
        }
        return it->second.get();
    }

private:
    std::map<std::string, std::unique_ptr<icu::BreakIterator>> iterators_;
};

// The breaks ICU finds in `text` for `locale`, as code point positions. Without the
// iterator (ICU's data lacks it), after every run of spaces and every newline.
std::vector<std::size_t> Breaks(Iterators& iterators, const std::string& locale,
                                std::u32string_view text) {
    std::vector<std::size_t> breaks;
    icu::BreakIterator* iterator = iterators.For(locale);
    if (!iterator) {
        for (std::size_t i = 1; i < text.size(); ++i)
            if ((text[i - 1] == U' ' && text[i] != U' ') || text[i - 1] == U'\n')
                breaks.push_back(i);
        return breaks;
    }
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    // ICU counts UTF-16 units; the layout counts code points.
    std::vector<std::size_t> codePointAt(static_cast<std::size_t>(utf16.length()) + 1);
    for (int32_t unit = 0, point = 0; unit < utf16.length(); ++point) {
        const int32_t next = utf16.moveIndex32(unit, 1);
        for (int32_t k = unit; k < next; ++k) codePointAt[static_cast<std::size_t>(k)] = point;
        unit = next;
    }
    codePointAt.back() = text.size();
    iterator->setText(utf16);
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        const std::size_t point = codePointAt[static_cast<std::size_t>(at)];
        if (point > 0 && point < text.size()) breaks.push_back(point);
    }
    iterator->setText(icu::UnicodeString());  // it holds no pointer into `utf16`
    return breaks;
}

LineBreaks Find(Iterators& iterators, std::u32string_view text, const std::string& language) {
    LineBreaks found;
    found.allowed = Breaks(iterators, language, text);
    if (language == "ja") {
        found.preferred = Breaks(iterators, "ja@lw=phrase", text);
    } else if (language == "ko") {
        // Korean lines break between words only.
        for (std::size_t p : found.allowed)
            if (!IsHangul(text[p - 1]) || !IsHangul(text[p])) found.preferred.push_back(p);
    } else {
        found.preferred = found.allowed;
    }
    // Whatever ICU's data holds, a preferred break is an allowed one.
    std::vector<std::size_t> both;
    std::set_union(found.allowed.begin(), found.allowed.end(), found.preferred.begin(),
                   found.preferred.end(), std::back_inserter(both));
    found.allowed = std::move(both);
    return found;
}

}  // namespace

LineBreaks FindLineBreaks(std::u32string_view text, std::string_view language) {
    static std::mutex mutex;
    static Iterators iterators;
    static std::unordered_map<std::u32string, LineBreaks> cache;  // by language, '\0', text
    constexpr std::size_t kMostTexts = 2048;

    std::u32string key(language.begin(), language.end());
    key += U'\0';
    key += text;
    const std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= kMostTexts) cache.clear();
    return cache.emplace(std::move(key), Find(iterators, text, std::string(language)))
        .first->second;
}

}  // namespace engine
