// Lines break where the text's language allows: between words, between Japanese phrases,
// between Korean words, never inside a word that would fit a line of its own. Checked on the
// game's own texts at the widths of its panels and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/locale/Localization.h"
#include "engine/media/LineBreaks.h"
#include "engine/media/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLabelLayout.h"
#include "tests/support/FontAssets.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::Localization;
using engine::Vec2;

// The text cut at `positions` with "|" between the pieces.
std::string Pieces(const std::u32string& text, const std::vector<std::size_t>& positions) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t p : positions) {
        for (std::size_t k = from; k < p; ++k) engine::AppendUtf8(out, text[k]);
        out += '|';
        from = p;
    }
    for (std::size_t k = from; k < text.size(); ++k) engine::AppendUtf8(out, text[k]);
    return out;
}

TEST(LineBreaks, EachLanguageBreaksBetweenItsWordsAndKeepsTheRestAsLegalFallbacks) {
    const struct {
        const char* name;
        const char* language;
        const char* text;
        const char* preferred;
        const char* allowed;
    } rows[] = {
        {"German words", "de", "Keine Leben mehr!", "Keine |Leben |mehr!", "Keine |Leben |mehr!"},
        {"French keeps the mark after its space", "fr", "Plus de vies !", "Plus |de |vies !",
         "Plus |de |vies !"},
        {"Japanese phrases", "ja", "ヒントをもっと手に入れる", "ヒントを|もっと|手に|入れる",
         "ヒ|ン|ト|を|も|っ|と|手|に|入|れ|る"},
        {"a Japanese phrase of one sentence", "ja", "ライフがなくなりました！",
         "ライフがなくなりました！", "ラ|イ|フ|が|な|く|な|り|ま|し|た！"},
        {"Korean words", "ko", "생명이 없어요!", "생명이 |없어요!", "생|명|이 |없|어|요!"},
        {"Chinese between characters, never before the mark", "zh", "生命用完了！",
         "生|命|用|完|了！", "生|命|用|完|了！"},
        {"a newline always breaks", "en", "Level\n12", "Level\n|12", "Level\n|12"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u32string text = engine::DecodeUtf8(row.text);
        const engine::LineBreaks breaks = engine::FindLineBreaks(text, row.language);
        EXPECT_EQ(Pieces(text, breaks.preferred), row.preferred);
        EXPECT_EQ(Pieces(text, breaks.allowed), row.allowed);
    }
}

class LineBreaking : public ::testing::Test {
protected:
    ~LineBreaking() override { Localization::Reset(); }

    // A label of the language's text `entry`, `width` canvas units wide.
    engine::TextLabel& Label(const char* language, const char* entry, float fontSize, float width) {
        EXPECT_TRUE(Localization::SetCurrentLanguage(language));
        engine::GameObject& canvas = host.engine.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& o = host.engine.CreateObject("label", &canvas);
        o.rect.SetSize({width, 200});
        auto& label = o.AddComponent<engine::TextLabel>();
        label.text = Localization::GetIn(language, entry);
        label.fontSize = fontSize;
        label.bold = true;
        return label;
    }
    // The label's lines as it is drawn.
    static std::vector<std::string> Lines(const engine::TextLabel& label,
                                          engine::TextBlock* laidOut = nullptr) {
        const float ppu = engine::TextPixelsPerUnit(engine::Engine::Current());
        const engine::TextBlock block = engine::LayOutText(engine::TextSettingsOf(label, ppu));
        std::vector<std::string> lines(static_cast<std::size_t>(block.lines));
        for (const engine::TextRun& run : block.runs)
            lines[static_cast<std::size_t>(run.line)] += run.utf8;
        if (laidOut) *laidOut = block;
        return lines;
    }

    testing_support::FontAssets fonts;
    testing_support::HeadlessEngine host{{540, 960}, {fonts.root(), SECONDLOOK_ASSETS_DIR}};
};

TEST_F(LineBreaking, TheGamesTextsBreakBetweenWordsAtThePanelsWidths) {
    // Widths in canvas units: a popup's question (the panel less 60) on the 480-unit panel
    // (420) and on the 390-unit one of a 720 x 1600 phone (330), the out-of-lives title
    // (less 124: 356), and a half-width button (180).
    const struct {
        const char* language;
        const char* entry;
        float fontSize, width;
        std::vector<std::string> lines;
    } rows[] = {
        {"de",
         "rating_desc",
         28,
         420,
         {"Gefällt dir das Spiel?", "Nimm dir kurz Zeit und", "bewerte es, das hilft uns",
          "sehr!"}},
        {"de", "quit_confirm", 28, 330, {"Willst du das Spiel", "wirklich beenden?"}},
        {"fr", "life_no_more", 36, 180, {"Plus de", "vies\u00A0!"}},
        {"ru", "play_more", 28, 330, {"Продолжайте", "играть, чтобы", "открыть этот", "уровень!"}},
        {"ja", "hints_getmore", 36, 356, {"ヒントをもっと手に", "入れる"}},
        {"ja", "play_more", 28, 330, {"プレイを続けてこの", "レベルを解放しよう！"}},
        {"ko", "rewarded_not_available", 28, 330, {"지금은 볼 수 있는", "동영상이 없어요."}},
        {"zh",
         "rating_desc",
         28,
         420,
         {"喜欢这个游戏吗？花一点时间给", "我们评个分吧，这对我们帮助很", "大！"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " " + row.entry);
        engine::TextLabel& label = Label(row.language, row.entry, row.fontSize, row.width);
        label.wrap = true;
        engine::TextBlock block;
        EXPECT_EQ(Lines(label, &block), row.lines);
        EXPECT_FALSE(block.wordsCut);
        EXPECT_LE(block.width, row.width * engine::TextPixelsPerUnit(host.engine) + 1);
    }
}

TEST_F(LineBreaking, AWordWiderThanTheLineShrinksTheLabelBeforeItIsCut) {
    // The cancel button of a popup on a 720 x 1600 phone, and the out-of-lives title there.
    const struct {
        const char* name;
        const char* language;
        const char* entry;
        float fontSize, width, smallest;
        std::vector<std::string> shrunk;  // the lines after ShrinkToFit
    } rows[] = {
        {"a German button", "de", "cancel", 32, 150, 20, {"Abbrechen"}},
        {"a Japanese title", "ja", "life_no_more", 36, 266, 22, {"ライフがなくなりました！"}},
        {"too long even at the smallest size: cut at legal places",
         "ja",
         "life_no_more",
         36,
         150,
         30,
         {"ライフが", "なくなり", "ました！"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::TextLabel& label = Label(row.language, row.entry, row.fontSize, row.width);
        label.wrap = true;
        engine::TextBlock block;
        EXPECT_GT(Lines(label, &block).size(), 1u);  // at its own size, the word is cut
        EXPECT_TRUE(block.wordsCut);
        label.ShrinkToFit(row.smallest);
        EXPECT_EQ(Lines(label, &block), row.shrunk);
        EXPECT_EQ(block.wordsCut, row.shrunk.size() > 1);
        EXPECT_GE(label.fontSize, row.smallest);
    }
}

// A popup's button as the window changes size: drawn smaller only while its word would not
// fit, and at its own size again when it would.
TEST_F(LineBreaking, ALabelThatShrinksToFitFollowsItsWidthAndItsText) {
    engine::TextLabel& label = Label("de", "cancel", 32, 300);  // a wide button
    label.shrinkTo = 20;
    const float ppu = engine::TextPixelsPerUnit(host.engine);
    const auto drawnSize = [&] { return engine::TextSettingsOf(label, ppu).pixelSize; };
    const int ownSize = static_cast<int>(std::lround(32 * ppu));
    EXPECT_EQ(drawnSize(), ownSize);

    label.gameObject().rect.SetSize({150, 200});  // on a 720 x 1600 phone
    EXPECT_LT(drawnSize(), ownSize);
    engine::TextBlock block;
    EXPECT_EQ(Lines(label, &block), std::vector<std::string>{"Abbrechen"});
    EXPECT_FALSE(block.wordsCut);
    EXPECT_EQ(label.fontSize, 32);  // its own size is kept for a wider screen

    label.text = "OK";
    EXPECT_EQ(drawnSize(), ownSize);
    label.text = Localization::GetIn("de", "cancel");
    label.gameObject().rect.SetSize({300, 200});
    EXPECT_EQ(drawnSize(), ownSize);
}

}  // namespace
