/*
 * Checks text on its way from settings to pixels: LayOutText turns a TextSettings into a block of
 * runs, each in one font face, and RasteriseText draws a block into a texture. Some tests call
 * these functions directly, while others put a TextLabel on a canvas and read back its preferred
 * size, its links or its shrunken font. The fixture sets up font assets and a headless engine for
 * each test. FontLibrary and TextCache are reached through a static Get instead, so a test must
 * not assume that they start out empty.
 */
#include <gtest/gtest.h>

#include "engine/media/Fonts.h"
#include "engine/media/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/FontAssets.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::FontLibrary;
using engine::TextSettings;
using engine::Vec2;

class LabelText : public ::testing::Test {
protected:
    // Lays out text without a label or canvas. Settings not passed here keep their defaults, among
    // them rich text being on, which the tag test relies on.
    engine::TextBlock Lay(std::string text, int size = 32, bool wrap = false, float width = 0) {
        TextSettings s;
        s.text = std::move(text);
        s.pixelSize = size;
        s.wrap = wrap;
        s.wrapWidth = width;
        return engine::LayOutText(s);
    }
    // Each call makes a canvas of its own, so one test can hold several labels. The position is
    // the label's centre: with a width of 500 at x 270 it spans 20 to 520.
    engine::TextLabel& Label(std::string text, Vec2 size) {
        engine::GameObject& canvas = host.engine.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& o = host.engine.CreateObject("label", &canvas);
        o.rect.SetSize(size);
        o.rect.SetCanvasPosition({270, 500});
        auto& label = o.AddComponent<engine::TextLabel>();
        label.text = std::move(text);
        return label;
    }

    // Must stay declared before host, which is constructed from the root path; members are built
    // in declaration order.
    testing_support::FontAssets fonts;
    testing_support::HeadlessEngine host{{540, 960}, {fonts.root()}};
};

TEST_F(LabelText, EveryScriptOfTheGamesTablesFindsItsGlyphsAndDraws) {
    struct Case {
        const char* text;
        FontLibrary::Face face;
    } cases[] = {
        {"Second Look", FontLibrary::Face::Sans},
        {"Καλώς ορίσατε", FontLibrary::Face::Sans},
        {"Добре дошли", FontLibrary::Face::Sans},
        {"找不同游戏", FontLibrary::Face::Fallback},
        {"まちがいさがし", FontLibrary::Face::Fallback},
        {"틀린그림찾기", FontLibrary::Face::Korean},
    };
    for (const Case& c : cases) {
        const engine::TextBlock block = Lay(c.text);
        // An ASSERT, because runs[0] is read next and an empty block has none.
        ASSERT_FALSE(block.runs.empty()) << c.text;
        EXPECT_EQ(block.runs[0].face, static_cast<int>(c.face)) << c.text;
        EXPECT_GT(block.width, 60) << c.text;
        // Drawn in opaque white, so a pixel's alpha tells how far a glyph covers it.
        const engine::TextRaster raster = engine::RasteriseText(block, {1, 1, 1, 1});
        ASSERT_TRUE(raster.texture) << c.text;
        int inked = 0;
        for (int y = 0; y < raster.texture->height(); ++y)
            for (int x = 0; x < raster.texture->width(); ++x)
                inked += raster.texture->GetPixel(x, y).a > 0.5f;
        // Missing glyphs would draw as a few hollow boxes; real ones ink much more.
        EXPECT_GT(inked, 150) << c.text;
    }
}

// A run ends where the font face changes, and the space before the Hangul stays with the Latin
// run. The second run therefore starts exactly at the first one's width, with no gap to add.
TEST_F(LabelText, MixedScriptsSplitIntoRunsOfOneFontOnOneLine) {
    const engine::TextBlock block = Lay("Level 7 레벨");
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_EQ(block.runs[0].utf8, "Level 7 ");
    EXPECT_EQ(block.runs[1].utf8, "레벨");
    EXPECT_EQ(block.runs[1].face, static_cast<int>(FontLibrary::Face::Korean));
    EXPECT_FLOAT_EQ(block.runs[1].x, block.runs[0].width);
    EXPECT_EQ(block.lines, 1);
}

TEST_F(LabelText, WrappingKeepsEveryLineInsideTheWidth) {
    // The rows cover text with spaces to break at, Japanese without any, and a long address that
    // has to be broken in the middle of a word.
    struct Case {
        const char* text;
        float width;
    } cases[] = {
        {"To continue playing, you need to confirm that you agree to our Terms of Service", 300},
        {"계속 플레이하려면 서비스 약관에 동의하고 개인정보 보호정책을 읽었음을 확인해야 합니다",
         250},
        {"日本語の文章は空白なしで折り返されますので行の幅に収まります", 200},
        {"https://example.invalid/a/very/long/address/that/has/no/spaces", 180},
    };
    for (const Case& c : cases) {
        // Laid out without wrapping first, to show that the extra lines come from the width limit
        // and not from the text.
        const engine::TextBlock one = Lay(c.text);
        const engine::TextBlock wrapped = Lay(c.text, 32, true, c.width);
        EXPECT_EQ(one.lines, 1) << c.text;
        EXPECT_GT(wrapped.lines, 1) << c.text;
        // The widest line may exceed the limit by one unit and must use more than 60 percent of
        // it: for a width of 300 the block has to measure over 180 and at most 301.
        EXPECT_LE(wrapped.width, c.width + 1) << c.text;
        EXPECT_GT(wrapped.width, c.width * 0.6f) << c.text;  // lines are filled, not cut short
    }
}

TEST_F(LabelText, NewlinesLineSpacingAndAlignmentPlaceTheLines) {
    TextSettings s;
    s.text = "a long first line\nshort";
    s.pixelSize = 30;
    // An align of 0 centres the lines and 1 puts them against the right edge, as the two position
    // checks show.
    s.align = 0;
    const engine::TextBlock centred = engine::LayOutText(s);
    ASSERT_EQ(centred.lines, 2);
    // The last run is the word "short". Centred, it starts after half of the width it leaves free
    // in the block.
    const engine::TextRun& second = centred.runs.back();
    EXPECT_EQ(second.line, 1);
    EXPECT_NEAR(second.x, (centred.width - second.width) / 2, 0.5f);
    s.align = 1;
    const engine::TextBlock right = engine::LayOutText(s);
    EXPECT_NEAR(right.runs.back().x + right.runs.back().width, right.width, 0.5f);

    // Two lines have a single gap between them, so the raised spacing makes the block taller by
    // exactly one lineHeight. Comparing with the centred block is fine, as alignment moves runs
    // only sideways.
    s.lineSpacing = 2;
    const engine::TextBlock spaced = engine::LayOutText(s);
    EXPECT_FLOAT_EQ(spaced.height - centred.height, centred.lineHeight);
}

TEST_F(LabelText, RichTextTagsColourAndLinkRunsAndUnknownTagsStayText) {
    const engine::TextBlock block =
        Lay("Read <link=\"https://x.invalid/eula\"><color=#1A88FF>the terms</color></link> "
            "<i>now</i> <color=#FF000080>red</color>");
    ASSERT_EQ(block.links.size(), 1u);
    EXPECT_EQ(block.links[0], "https://x.invalid/eula");
    EXPECT_TRUE(block.hasColorTags);
    std::string plain;
    // Joined together, the runs give the visible text: the link and color tags are gone, while the
    // i tags remain as ordinary characters.
    for (const auto& run : block.runs) plain += run.utf8;
    EXPECT_EQ(plain, "Read the terms <i>now</i> red");
    // Run 0 is "Read ", cut off where the link opens.
    const auto& terms = block.runs[1];
    EXPECT_EQ(terms.utf8, "the terms");
    // A run's link is an index into block.links, not the address itself.
    EXPECT_EQ(terms.link, 0);
    ASSERT_TRUE(terms.color);
    EXPECT_EQ(*terms.color, engine::Color::FromRgb(0x1A88FF));
    EXPECT_FALSE(block.runs[0].color);
    // With eight digits, the last two are alpha: 80 in hex is 128, giving 128 / 255, about 0.502.
    EXPECT_NEAR(block.runs.back().color->a, 128 / 255.f, 1e-6);

    TextSettings literal;
    literal.text = "<b>x</b>";
    literal.richText = false;
    EXPECT_EQ(engine::LayOutText(literal).runs.at(0).utf8, "<b>x</b>");
}

TEST_F(LabelText, ALabelsPreferredSizeFollowsItsTextAndFontSize) {
    engine::TextLabel& label = Label("Hello", {1000, 200});
    const float hello = label.preferredWidth();
    label.text = "Hello world";
    const float helloWorld = label.preferredWidth();
    EXPECT_GT(hello, 50);
    EXPECT_GT(helloWorld, hello * 1.8f);
    label.fontSize = 72;
    // The label starts at size 36, so 72 should about double the width. The tolerance is a tenth
    // of the width at 36.
    EXPECT_NEAR(label.preferredWidth(), helloWorld * 2, helloWorld * 0.1f);

    label.fontSize = 36;
    label.gameObject().rect.SetSize({helloWorld * 0.7f, 200});  // too narrow for one line
    label.wrap = false;
    // Without wrapping the text stays on one line even in a rectangle too narrow for it, which
    // gives the height to compare with.
    const float oneLine = label.preferredHeight();
    label.wrap = true;
    EXPECT_GT(label.preferredHeight(), oneLine * 1.5f);
    EXPECT_FLOAT_EQ(label.preferredWidth(), helloWorld);  // the width on one line either way
}

TEST_F(LabelText, TheLinkUnderAScreenPointIsFound) {
    engine::TextLabel& label =
        Label("<link=first>AAAA</link> and <link=second>BBBB</link>", {500, 100});
    label.alignment = engine::TextAlign::Left;
    const float width = label.preferredWidth();
    const Vec2 left{270 - 250, 500};  // canvas units of the label's left edge, mid-height
    // LinkAt takes screen pixels while the points here are canvas units. The 960 pixel height
    // spans 1000 units, hence 0.96.
    auto at = [&](Vec2 canvas) { return label.LinkAt(canvas * 0.96f); };
    EXPECT_EQ(at(left + Vec2{5, 0}), "first");
    EXPECT_EQ(at(left + Vec2{width - 5, 0}), "second");
    EXPECT_EQ(at(left + Vec2{width / 2, 0}), "");  // " and "
    EXPECT_EQ(at(left + Vec2{width + 20, 0}), "");
    EXPECT_EQ(at(left + Vec2{5, 45}), "");  // above the line, still inside the label

    label.gameObject().rect.scale = {2, 2};  // the label grows about its centre
    // Doubled, the label is 1000 units wide and starts at -230. The point at -220 is 10 units in,
    // which is 5 units in before scaling, the same spot as in the first check.
    EXPECT_EQ(at(Vec2{270 - 500 + 10, 500}), "first");

    // Scaled to nothing, it has no link anywhere, not even where it would lie unscaled.
    label.gameObject().rect.scale = {0, 0};
    // The last point is the first link's offset from the label's centre, 25 - 270 = -245. It would
    // match if a raw point were mistaken for one in the label's own space.
    for (Vec2 p : {left + Vec2{5, 0}, Vec2{270, 500}, Vec2{5, 5}, Vec2{-245, 0}})
        EXPECT_EQ(at(p), "") << p.x << ", " << p.y;
}

TEST_F(LabelText, AnUnchangedTextIsLaidOutAndRasterisedOnce) {
    engine::TextCache& cache = engine::TextCache::Get();
    TextSettings s;
    s.text = "cached";
    s.pixelSize = 20;
    const auto first = cache.Raster(s, {1, 0, 0, 1}).texture;
    EXPECT_EQ(cache.Raster(s, {0, 1, 0, 1}).texture, first);  // plain text is tinted when drawn
    // A colour tag means colours are drawn into the texture itself, so a change of the text's RGB
    // needs a new raster, while a change of its alpha alone does not.
    s.text = "<color=#00FF00>cached</color> too";
    const auto tagged = cache.Raster(s, {1, 0, 0, 1}).texture;
    EXPECT_EQ(cache.Raster(s, {1, 0, 0, 0.5f}).texture, tagged);  // alpha is applied when drawn
    EXPECT_NE(cache.Raster(s, {0, 0, 1, 1}).texture, tagged);     // the plain part changed colour
}

}  // namespace

namespace {

// A font file is read the first time a text needs its script, and Hangul goes to the
// Korean font without reading the Chinese and Japanese one.
TEST_F(LabelText, EachFontIsReadWhenATextFirstNeedsIt) {
    FontLibrary& library = FontLibrary::Get();
    // Earlier tests in the same process may have loaded faces, so the library is emptied first.
    // The order of the layouts matters too: Korean must come before Japanese, or the check that
    // Hangul leaves the fallback font unread would fail.
    library.Clear();
    Lay("Second Look 123 Καλώς");
    EXPECT_TRUE(library.loaded(FontLibrary::Face::Sans));
    EXPECT_FALSE(library.loaded(FontLibrary::Face::Korean));
    EXPECT_FALSE(library.loaded(FontLibrary::Face::Fallback));
    Lay("틀린그림찾기");
    EXPECT_TRUE(library.loaded(FontLibrary::Face::Korean));
    EXPECT_FALSE(library.loaded(FontLibrary::Face::Fallback));
    Lay("まちがいさがし");
    EXPECT_TRUE(library.loaded(FontLibrary::Face::Fallback));
}

}  // namespace

namespace {

TEST_F(LabelText, ShrinkToFitLowersTheFontUntilTheTextFitsItsRectangle) {
    struct Row {
        const char* name;
        const char* text;
        Vec2 size;
        bool wrap;
        float smallest;
        float expect;  // 0: the largest size at which it fits, below 36
    };
    const Row rows[] = {
        {"a line that fits keeps its size", "Level 12", {300, 60}, false, 10, 36},
        {"a line too wide", "Now find the other differences!", {380, 46}, false, 10, 0},
        {"wrapped lines too tall",
         "From now on, there are 5 differences to find!",
         {380, 60},
         true,
         10,
         0},
        {"no smaller than the smallest",
         "Now find the other differences!",
         {60, 46},
         false,
         20,
         20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::TextLabel& label = Label(row.text, row.size);
        label.fontSize = 36;
        label.wrap = row.wrap;
        label.ShrinkToFit(row.smallest);
        // A fixed expectation serves text that fits already and text that cannot fit at the
        // smallest size, where shrinking stops at 20 although the line is still wider than 60.
        if (row.expect > 0) {
            EXPECT_EQ(label.fontSize, row.expect);
            continue;
        }
        // Captures by reference, so each call measures at the label's current font size. Wrapped
        // text is judged by its height, unwrapped text by its width.
        const auto fits = [&] {
            return row.wrap ? label.preferredHeight() <= row.size.y
                            : label.preferredWidth() <= row.size.x;
        };
        EXPECT_LT(label.fontSize, 36);
        EXPECT_TRUE(fits());
        // One size larger must overflow, which shows that the font was not shrunk further than
        // needed.
        label.fontSize += 1;
        EXPECT_FALSE(fits());
    }
}

}  // namespace
