#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RingMaterial.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/FontAssets.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

std::shared_ptr<engine::Texture> Solid(int w, int h, Color c) {
    auto t = std::make_shared<engine::Texture>(w, h);
    for (int i = 0; i < w * h; ++i) {
        std::uint8_t* p = t->pixels() + i * 4;
        p[0] = static_cast<std::uint8_t>(c.r * 255);
        p[1] = static_cast<std::uint8_t>(c.g * 255);
        p[2] = static_cast<std::uint8_t>(c.b * 255);
        p[3] = static_cast<std::uint8_t>(c.a * 255);
    }
    return t;
}

void SetPixel(engine::Texture& t, int x, int y, Color c) {
    std::uint8_t* p = t.pixels() + (y * t.width() + x) * 4;
    p[0] = static_cast<std::uint8_t>(c.r * 255);
    p[1] = static_cast<std::uint8_t>(c.g * 255);
    p[2] = static_cast<std::uint8_t>(c.b * 255);
    p[3] = static_cast<std::uint8_t>(c.a * 255);
}

// A 200 x 200 pixel screen: the canvas is 1000 x 1000 units, a unit is 0.2 pixels.
struct DrawingScene {
    DrawingScene() {
        canvas = &e().CreateObject("canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    engine::Engine& e() { return host.engine; }

    GameObject& Box(GameObject* parent, Vec2 centre, Vec2 size, const char* name = "box") {
        GameObject& o = e().CreateObject(name, parent);
        o.rect.SetSize(size);
        o.rect.SetCanvasPosition(centre);
        return o;
    }
    Image& Fill(GameObject* parent, Vec2 centre, Vec2 size, Color color) {
        auto& image = Box(parent, centre, size).AddComponent<Image>();
        image.color = color;
        return image;
    }
    // The colour drawn at a canvas point.
    Color At(Vec2 canvasPoint) {
        if (!picture) {
            target.scene().Draw(e());
            picture = target.scene().ReadPixels();
        }
        return picture->GetPixel(static_cast<int>(canvasPoint.x * 0.2f),
                                 static_cast<int>(200 - canvasPoint.y * 0.2f));
    }
    void Redraw() { picture.reset(); }

    testing_support::FontAssets fonts;
    testing_support::HeadlessEngine host{{200, 200}, {fonts.root()}};
    engine::sdl::OffscreenTarget target{{200, 200}};
    GameObject* canvas = nullptr;
    std::shared_ptr<engine::Texture> picture;
};

class Drawing : public ::testing::Test, public DrawingScene {};

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.02f) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "drawn (" << actual.r << ", " << actual.g << ", " << actual.b << "), wanted ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}
#define EXPECT_COLOR(actual, expected) EXPECT_TRUE(Near(actual, expected))

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1},
    kWhite{1, 1, 1, 1};

TEST_F(Drawing, LaterSiblingsAndHigherCanvasesDrawOnTopAndSwitchedOffCanvasesNotAtAll) {
    GameObject& top = e().CreateObject("popups");
    top.AddComponent<engine::Canvas>().sortingOrder = 2;
    top.SetAsLastSibling();
    canvas->SetAsLastSibling();  // hierarchy order now puts the popups first
    Fill(canvas, {300, 500}, {400, 400}, kRed);
    Fill(canvas, {500, 500}, {400, 400}, kGreen);  // over the red one's right part
    Fill(&top, {700, 500}, {200, 200}, kBlue);
    GameObject& off = e().CreateObject("hidden");
    off.AddComponent<engine::Canvas>().sortingOrder = 9;
    Fill(&off, {500, 500}, {1000, 1000}, kWhite);
    off.GetComponent<engine::Canvas>()->SetEnabled(false);

    EXPECT_COLOR(At({150, 500}), kRed);
    EXPECT_COLOR(At({450, 500}), kGreen);
    EXPECT_COLOR(At({700, 500}), kBlue);
    EXPECT_COLOR(At({900, 900}), kBlack);
}

TEST_F(Drawing, CanvasGroupAlphasMultiplyDownTheTree) {
    GameObject& outer = Box(canvas, {500, 500}, {1000, 1000});
    outer.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    Fill(&outer, {250, 500}, {200, 200}, kWhite);
    GameObject& inner = Box(&outer, {750, 500}, {400, 400});
    inner.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    Fill(&inner, {750, 500}, {200, 200}, kWhite);
    EXPECT_COLOR(At({250, 500}), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_COLOR(At({750, 500}), (Color{0.25f, 0.25f, 0.25f, 1}));
}

TEST(SceneDrawing, FillAmountsShowTheirPart) {
    using Method = Image::FillMethod;
    struct Case {
        const char* name;
        Method method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 filled, empty;  // offsets from the centre of a 400-unit square
    } cases[] = {
        {"horizontal from the left", Method::Horizontal, 0, true, 0.25f, {-150, 0}, {-40, 0}},
        {"horizontal from the right", Method::Horizontal, 1, true, 0.25f, {150, 0}, {40, 0}},
        {"vertical from the bottom", Method::Vertical, 0, true, 0.4f, {0, -150}, {0, 40}},
        {"vertical from the top", Method::Vertical, 1, true, 0.4f, {0, 150}, {0, -40}},
        {"radial from the bottom, clockwise",
         Method::Radial360,
         0,
         true,
         0.25f,
         {-120, -60},
         {120, -60}},
        {"radial from the bottom, anticlockwise",
         Method::Radial360,
         0,
         false,
         0.25f,
         {120, -60},
         {-120, -60}},
        {"radial from the top, clockwise", Method::Radial360, 2, true, 0.5f, {150, 0}, {-150, 0}},
        {"radial from the left, anticlockwise, most of it",
         Method::Radial360,
         3,
         false,
         0.9f,
         {-150, -20},
         {-150, 20}},
        {"radial from the right, nothing", Method::Radial360, 1, true, 0, {500, 500}, {0, 0}},
    };
    for (const Case& c : cases) {
        DrawingScene d;
        Image& image = d.Fill(d.canvas, {500, 500}, {400, 400}, kWhite);
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const Vec2 centre{500, 500};
        if (c.amount > 0) {
            EXPECT_COLOR(d.At(centre + c.filled), kWhite) << c.name;
        }
        EXPECT_COLOR(d.At(centre + c.empty), kBlack) << c.name;
    }
}

TEST_F(Drawing, MasksClipTheirChildrenAndNestedMasksIntersect) {
    GameObject& outer = Box(canvas, {400, 500}, {400, 400});  // x 200..600
    outer.AddComponent<engine::RectMask>();
    GameObject& inner = Box(&outer, {600, 500}, {400, 200});  // x 400..800, y 400..600
    inner.AddComponent<engine::RectMask>();
    Fill(&inner, {500, 500}, {1000, 1000}, kGreen);
    Fill(&outer, {300, 300}, {1000, 100}, kRed);  // a strip, clipped by the outer mask only

    EXPECT_COLOR(At({500, 500}), kGreen);  // in both masks
    EXPECT_COLOR(At({700, 500}), kBlack);  // in the inner one only
    EXPECT_COLOR(At({300, 500}), kBlack);  // in the outer one only
    EXPECT_COLOR(At({250, 310}), kRed);
    EXPECT_COLOR(At({650, 310}), kBlack);
}

TEST_F(Drawing, TurnedAndScaledImagesAreDrawnWhereTheyAre) {
    GameObject& box = Box(canvas, {500, 500}, {200, 200});
    box.AddComponent<Image>().color = kRed;
    box.rect.rotation = 45;
    box.rect.scale = {1.5f, 1.5f};  // a diamond reaching 212 units from its centre
    EXPECT_COLOR(At({500, 500 + 190}), kRed);
    EXPECT_COLOR(At({500 + 120, 500 + 120}), kBlack);  // where a square's corner would be
    box.rect.pivot = {0, 0};                           // turning about the bottom-left corner now
    box.rect.rotation = 0;
    box.rect.scale = {1, 1};
    Redraw();
    EXPECT_COLOR(At({550, 550}), kRed);
    EXPECT_COLOR(At({450, 450}), kBlack);
}

// A turned picture many times the screen's size (the win screen's rays at a large scale, a
// pinched board) draws its own texels: the software renderer's 32-bit sums for a large
// triangle over a wide texture overflow, and it read outside the texture (a crash).
TEST_F(Drawing, TurnedPicturesFarLargerThanTheScreenDrawTheirOwnTexels) {
    const struct {
        const char* name;
        int texels;      // the texture's side, its left half red, its right half blue
        float side;      // the picture's, canvas units (the screen is 1000)
        float rotation;  // degrees
    } cases[] = {
        {"rays over a wide texture", 1280, 7000, 12},
        {"a small texture far larger than the screen", 64, 60000, 45},
        {"turned the other way", 512, 20000, -30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto halves = Solid(c.texels, c.texels, kRed);
        for (int y = 0; y < c.texels; ++y)
            for (int x = c.texels / 2; x < c.texels; ++x) SetPixel(*halves, x, y, kBlue);
        GameObject& box = Box(canvas, {500, 500}, {c.side, c.side});
        box.AddComponent<Image>().sprite = engine::Sprite::Whole(halves);
        box.rect.rotation = c.rotation;
        Redraw();
        const float turn = c.rotation * 3.14159265f / 180;
        const Vec2 across{std::cos(turn), std::sin(turn)}, along{-across.y, across.x};
        for (float a : {-400.f, -150.f, -30.f, 30.f, 150.f, 400.f})
            for (float b : {-400.f, 0.f, 400.f}) {
                const Vec2 at = Vec2{500, 500} + across * a + along * b;
                if (at.x < 5 || at.y < 5 || at.x > 995 || at.y > 995) continue;
                EXPECT_COLOR(At(at), a < 0 ? kRed : kBlue) << "at " << a << ", " << b;
            }
        e().Destroy(box);
        e().RunFrame();
    }
}

TEST_F(Drawing, SpritesRawImagesAndFiltersMapTheirTexels) {
    // Left texel red, right texel blue; row order from the top.
    auto pair = std::make_shared<engine::Texture>(2, 1);
    SetPixel(*pair, 0, 0, kRed);
    SetPixel(*pair, 1, 0, kBlue);
    pair->filter = engine::FilterMode::Point;
    Image& sprite = Fill(canvas, {500, 800}, {800, 100}, kWhite);
    sprite.sprite = engine::Sprite::Whole(pair);
    EXPECT_COLOR(At({140, 800}), kRed);
    EXPECT_COLOR(At({480, 800}), kRed);  // point filtering: no blend up to the middle
    EXPECT_COLOR(At({860, 800}), kBlue);

    pair->filter = engine::FilterMode::Bilinear;
    Redraw();
    const Color mid = At({450, 800});
    EXPECT_GT(mid.b, 0.1f);  // smooth filtering blends the neighbours
    EXPECT_GT(mid.r, 0.1f);

    // A raw image of a 2 x 2 texture showing its upper right quarter only.
    auto quad = std::make_shared<engine::Texture>(2, 2);
    SetPixel(*quad, 0, 0, kRed);
    SetPixel(*quad, 1, 0, kGreen);  // top right
    SetPixel(*quad, 0, 1, kBlue);
    SetPixel(*quad, 1, 1, kWhite);
    quad->filter = engine::FilterMode::Point;
    auto& raw = Box(canvas, {500, 300}, {400, 400}).AddComponent<engine::RawImage>();
    raw.texture = quad;
    raw.uvRect = {0.5f, 0.5f, 0.5f, 0.5f};
    Redraw();
    EXPECT_COLOR(At({350, 150}), kGreen);
    EXPECT_COLOR(At({650, 450}), kGreen);
}

TEST_F(Drawing, AChangedTextureIsUploadedAgainAndAnUnchangedOneIsNot) {
    auto texture = Solid(4, 4, kRed);
    Fill(canvas, {500, 500}, {400, 400}, kWhite).sprite = engine::Sprite::Whole(texture);
    EXPECT_COLOR(At({500, 500}), kRed);
    const int uploads = target.scene().textures().uploads();
    Redraw();
    EXPECT_COLOR(At({500, 500}), kRed);
    EXPECT_EQ(target.scene().textures().uploads(), uploads);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(*texture, x, y, kBlue);
    texture->MarkChanged();
    Redraw();
    EXPECT_COLOR(At({500, 500}), kBlue);
    EXPECT_EQ(target.scene().textures().uploads(), uploads + 1);
}

// A decoded picture lets go of its pixels a frame after its upload (a copy shrunk to the
// size drawn is made from them then); uploaded anew (the render device reset, or a
// screenshot's renderer of its own), it draws from its file the same, never transparent.
// Pixels the game wrote are their own and stay.
TEST_F(Drawing, APictureLetGoAfterItsUploadIsDecodedAgainWhenUploadedAnew) {
    auto halves = Solid(8, 8, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) SetPixel(*halves, x, y, kBlue);
    const auto photo = engine::Texture::Decode(halves->EncodePng());
    ASSERT_TRUE(photo);
    photo->filter = engine::FilterMode::Point;
    const auto written = Solid(2, 2, kGreen);
    Fill(canvas, {500, 700}, {800, 400}, kWhite).sprite = engine::Sprite::Whole(photo);
    Fill(canvas, {500, 200}, {400, 200}, kWhite).sprite = engine::Sprite::Whole(written);
    auto drawnRight = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_COLOR(At({200, 700}), kRed);
        EXPECT_COLOR(At({800, 700}), kBlue);
        EXPECT_COLOR(At({500, 200}), kGreen);
    };
    drawnRight("first upload");
    EXPECT_TRUE(photo->holdsPixels());
    Redraw();
    drawnRight("the frame after");
    EXPECT_FALSE(photo->holdsPixels());
    EXPECT_TRUE(written->holdsPixels());

    target.scene().textures().Clear();  // as after a reset of the render device
    Redraw();
    drawnRight("uploaded again");
    Redraw();
    drawnRight("the frame after that");
    EXPECT_FALSE(photo->holdsPixels());

    engine::sdl::OffscreenTarget screenshot{{200, 200}};
    screenshot.scene().Draw(e());
    picture = screenshot.scene().ReadPixels();
    drawnRight("another renderer");
}

TEST_F(Drawing, SlicedImagesKeepTheirBorders) {
    // 100 x 100 texels: a red frame 40 wide around blue. A canvas unit is a texel.
    auto panel = Solid(100, 100, kRed);
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) SetPixel(*panel, x, y, kBlue);
    panel->filter = engine::FilterMode::Point;
    Image& image = Fill(canvas, {500, 500}, {800, 400}, kWhite);  // x 100..900, y 300..700
    image.sprite = engine::Sprite::Whole(panel, {40, 40, 40, 40});
    image.type = Image::Type::Sliced;
    EXPECT_COLOR(At({120, 500}), kRed);   // the left border, 40 units wide
    EXPECT_COLOR(At({160, 500}), kBlue);  // stretched, this would still be red
    EXPECT_COLOR(At({500, 320}), kRed);
    EXPECT_COLOR(At({500, 360}), kBlue);
    EXPECT_COLOR(At({880, 680}), kRed);  // a corner
}

// A sprite decoded at half its file's size draws where and as the whole one does.
TEST_F(Drawing, ASpriteDecodedSmallerThanItsFileDrawsTheSame) {
    auto panel = Solid(100, 100, kRed);
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) SetPixel(*panel, x, y, kBlue);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = panel->Shrunk({50, 50});
    sprite->texture->filter = engine::FilterMode::Point;
    sprite->rect = {0, 0, 100, 100};
    sprite->texelsPerPixel = {0.5f, 0.5f};
    sprite->border = {40, 40, 40, 40};
    Image& sliced = Fill(canvas, {500, 650}, {800, 400}, kWhite);  // x 100..900, y 450..850
    sliced.sprite = sprite;
    sliced.type = Image::Type::Sliced;
    Image& simple = Fill(canvas, {500, 200}, {400, 400}, kWhite);  // x 300..700, y 0..400
    simple.sprite = sprite;
    EXPECT_COLOR(At({120, 650}), kRed);  // the left border, 40 units wide
    EXPECT_COLOR(At({160, 650}), kBlue);
    EXPECT_COLOR(At({500, 830}), kRed);
    EXPECT_COLOR(At({500, 200}), kBlue);  // the middle of the whole sprite
    EXPECT_COLOR(At({320, 200}), kRed);
}

// A picture drawn smaller than its texture, at the same size frame after frame (a grid's
// thumbnails), is drawn from a copy shrunk to that size: each pixel the average of the
// texels it covers, where sampling would pick some of them. The copy follows the
// texture's pixels. A texture that asks for point sampling keeps its texels unmixed.
TEST(SceneDrawing, APictureDrawnSmallerFrameAfterFrameIsDrawnFromItsTexelsAveraged) {
    struct Case {
        const char* what;
        engine::FilterMode filter;
        Color drawn, drawnOnceGreen;
    } cases[] = {
        {"bilinear",
         engine::FilterMode::Bilinear,
         {1.f / 3, 0, 2.f / 3, 1},
         {0, 1.f / 3, 2.f / 3, 1}},
        {"point", engine::FilterMode::Point, kBlue, kBlue},  // every third texel is red
    };
    for (const Case& c : cases) {
        DrawingScene scene;
        auto stripes = Solid(60, 60, kBlue);  // a red column, then two blue, 20 times
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; x += 3) SetPixel(*stripes, x, y, kRed);
        stripes->filter = c.filter;
        scene.Fill(scene.canvas, {500, 500}, {100, 100}, kWhite).sprite =
            engine::Sprite::Whole(stripes);
        scene.target.scene().Render(scene.e());  // the first frame at this size
        EXPECT_TRUE(Near(scene.At({500, 500}), c.drawn)) << c.what;
        EXPECT_TRUE(Near(scene.At({460, 540}), c.drawn)) << c.what;

        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; x += 3) SetPixel(*stripes, x, y, kGreen);
        stripes->MarkChanged();
        scene.Redraw();
        EXPECT_TRUE(Near(scene.At({500, 500}), c.drawnOnceGreen)) << c.what;
    }
}

TEST_F(Drawing, LabelsInkOnlyInsideTheirRectangleAndTakeTheirColours) {
    GameObject& box = Box(canvas, {500, 500}, {900, 300});
    auto& label = box.AddComponent<engine::TextLabel>();
    label.text = "Hi <color=#FF0000>red</color>";
    label.fontSize = 150;  // 30 pixels
    label.wrap = false;
    label.color = kWhite;
    target.scene().Draw(e());
    picture = target.scene().ReadPixels();
    int white = 0, red = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color c = picture->GetPixel(x, y);
            const bool inside = x >= 10 && x < 190 && y >= 70 && y < 130;
            if (c.r + c.g + c.b < 0.3f) continue;
            if (!inside) ++outside;
            if (c.r > 0.8f && c.g > 0.8f) ++white;
            if (c.r > 0.8f && c.g < 0.2f) ++red;
        }
    EXPECT_GT(white, 60);
    EXPECT_GT(red, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(Drawing, ParticlesAndRingsDraw) {
    GameObject& effect = Box(canvas, {250, 500}, {10, 10});
    auto& ps = effect.AddComponent<engine::ParticleSystem>();
    ps.speed = {0, 0};
    ps.burst = 1;
    ps.rate = 0;
    ps.size = {200, 200};
    ps.lifetime = {10, 10};
    ps.color = ps.color2 = kGreen;
    ps.Play();
    EXPECT_COLOR(At({250, 500}), kGreen);
    EXPECT_COLOR(At({250, 650}), kBlack);

    Image& marker = Fill(canvas, {700, 500}, {400, 400}, kWhite);
    marker.material[std::string(engine::kBoundWidth)] = 20;
    Redraw();
    EXPECT_COLOR(At({700, 500}), kBlack);     // a ring is hollow
    EXPECT_GT(At({700, 500 + 170}).g, 0.5f);  // and drawn near its rim
}

}  // namespace

// A frame the same as the last one drawn is not drawn again; any change to what it shows
// is drawn at once, the texture's own pixels included.
TEST(SceneRedraw, AnUnchangedFrameIsNotDrawnAgainAndAnyChangeIsDrawnAtOnce) {
    struct Change {
        const char* what;
        std::function<void(DrawingScene&, Image&, engine::TextLabel&)> make;
    } changes[] = {
        {"nothing", [](DrawingScene&, Image&, engine::TextLabel&) {}},
        {"a colour", [](DrawingScene&, Image& i, engine::TextLabel&) { i.color = kBlue; }},
        {"a move", [](DrawingScene&, Image& i,
                      engine::TextLabel&) { i.gameObject().rect.anchoredPosition.x += 1; }},
        {"a fill amount",
         [](DrawingScene&, Image& i, engine::TextLabel&) {
             i.type = Image::Type::Filled;
             i.fillAmount = 0.5f;
         }},
        {"a sprite's pixels",
         [](DrawingScene&, Image& i, engine::TextLabel&) {
             SetPixel(*i.sprite->texture, 0, 0, kBlue);
             i.sprite->texture->MarkChanged();
         }},
        {"a text", [](DrawingScene&, Image&, engine::TextLabel& l) { l.text = "Bye"; }},
        {"an object switched off",
         [](DrawingScene&, Image& i, engine::TextLabel&) { i.gameObject().SetActive(false); }},
        {"a fade",
         [](DrawingScene& s, Image&, engine::TextLabel&) {
             s.canvas->AddComponent<engine::CanvasGroup>().alpha = 0.5f;
         }},
        {"a size", [](DrawingScene&, Image& i,
                      engine::TextLabel&) { i.gameObject().rect.sizeDelta.y += 10; }},
        {"another sprite",
         [](DrawingScene&, Image& i, engine::TextLabel&) {
             i.sprite = engine::Sprite::Whole(Solid(4, 4, kGreen));
         }},
        {"a label's colour", [](DrawingScene&, Image&, engine::TextLabel& l) { l.color.g = 0; }},
        {"an object switched on",
         [](DrawingScene& s, Image&, engine::TextLabel&) {
             Image& hidden = s.Fill(s.canvas, {800, 300}, {100, 100}, kGreen);
             hidden.gameObject().SetActive(false);
             ASSERT_FALSE(s.target.scene().Render(s.e()));
             hidden.gameObject().SetActive(true);
         }},
        {"an image switched off",
         [](DrawingScene&, Image& i, engine::TextLabel&) { i.SetEnabled(false); }},
        {"a lower sibling brought on top",
         [](DrawingScene& s, Image& i, engine::TextLabel&) {
             s.Fill(s.canvas, {300, 300}, {100, 100}, kGreen);
             s.target.scene().Render(s.e());
             i.gameObject().SetAsLastSibling();
         }},
        {"a canvas's order",
         [](DrawingScene& s, Image&, engine::TextLabel&) {
             GameObject& above = s.e().CreateObject("above");
             auto& order = above.AddComponent<engine::Canvas>();
             order.sortingOrder = 1;
             s.Fill(&above, {300, 300}, {100, 100}, kGreen);
             s.target.scene().Render(s.e());
             order.sortingOrder = -1;
         }},
        {"an object destroyed",
         [](DrawingScene& s, Image& i, engine::TextLabel&) {
             s.e().Destroy(i.gameObject());
             s.e().RunFrame();
         }},
    };
    for (const Change& change : changes) {
        DrawingScene scene;
        Image& image = scene.Fill(scene.canvas, {300, 300}, {200, 200}, kWhite);
        image.sprite = engine::Sprite::Whole(Solid(4, 4, kRed));
        auto& label =
            scene.Box(scene.canvas, {500, 700}, {600, 200}).AddComponent<engine::TextLabel>();
        label.text = "Hi";
        engine::sdl::SceneRenderer& renderer = scene.target.scene();
        ASSERT_TRUE(renderer.Render(scene.e())) << "the first frame is always drawn";
        EXPECT_FALSE(renderer.Render(scene.e())) << change.what;
        change.make(scene, image, label);
        EXPECT_EQ(renderer.Render(scene.e()), std::string(change.what) != "nothing") << change.what;
        EXPECT_FALSE(renderer.Render(scene.e())) << change.what << ", once drawn";
        EXPECT_TRUE(renderer.Render(scene.e(), /*redraw=*/true)) << change.what;
    }
}

// A frame in which nothing drawn was written is not even recorded, however long the screen
// stays still, nor one in which the same values are written again (a layout arranging its
// row every frame); the first change is recorded and drawn on its frame.
TEST(SceneRedraw, AFrameWithNothingChangedIsNotRecorded) {
    DrawingScene scene;
    Image& image = scene.Fill(scene.canvas, {300, 300}, {200, 200}, kWhite);
    image.sprite = engine::Sprite::Whole(Solid(4, 4, kRed));
    GameObject& row = scene.Box(scene.canvas, {500, 700}, {600, 200});
    row.AddComponent<engine::RowLayout>().cell = 100;
    for (int i = 0; i < 3; ++i) scene.Box(&row, {0, 0}, {50, 50}).AddComponent<Image>();
    auto& label = scene.Box(scene.canvas, {500, 150}, {600, 200}).AddComponent<engine::TextLabel>();
    label.text = "Hi";
    engine::sdl::SceneRenderer& renderer = scene.target.scene();
    auto frame = [&] {
        scene.e().RunFrame();
        return renderer.Render(scene.e());
    };
    ASSERT_TRUE(frame());
    // The row arranges itself, the texture lets go of its pixels: a few frames settle.
    for (int i = 0; i < 3; ++i) frame();
    const int recorded = renderer.recordings();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(frame());
    EXPECT_EQ(renderer.recordings(), recorded) << "100 still frames";
    label.text = "Ho";
    EXPECT_TRUE(frame());
    EXPECT_EQ(renderer.recordings(), recorded + 1);
}

// A spinner turning under an opaque page that covers it changes no pixel: the frame is not
// drawn again. Once the page leaves a side of it, or lets it show through, it is.
TEST(SceneRedraw, WhatAnOpaqueRectangleHidesWholeIsNotDrawnAgain) {
    struct Cover {
        const char* what;
        Vec2 centre;
        Color color;
        bool spinnerDrawn;
    } covers[] = {
        {"an opaque page over it", {500, 500}, kBlue, false},
        {"an opaque page leaving a side", {700, 500}, kBlue, true},
        {"a translucent page over it", {500, 500}, {0, 0, 1, 0.5f}, true},
    };
    for (const Cover& cover : covers) {
        DrawingScene scene;
        Image& spinner = scene.Fill(scene.canvas, {500, 500}, {200, 200}, kRed);
        spinner.type = Image::Type::Filled;
        spinner.fillMethod = Image::FillMethod::Radial360;
        spinner.fillAmount = 0.3f;
        scene.Fill(scene.canvas, cover.centre, {300, 300}, cover.color);
        engine::sdl::SceneRenderer& renderer = scene.target.scene();
        ASSERT_TRUE(renderer.Render(scene.e())) << cover.what;
        const int recorded = renderer.recordings();
        spinner.fillAmount = 0.6f;
        EXPECT_EQ(renderer.Render(scene.e()), cover.spinnerDrawn) << cover.what;
        // Hidden whole, it is not even recorded again.
        EXPECT_EQ(renderer.recordings(), recorded + (cover.spinnerDrawn ? 1 : 0)) << cover.what;
        if (cover.spinnerDrawn) continue;
        // The page itself moved away: drawn on that frame.
        spinner.fillAmount = 0.7f;
        scene.canvas->children().back()->rect.anchoredPosition.x += 300;
        EXPECT_TRUE(renderer.Render(scene.e())) << cover.what;
    }
}

// Neighbouring triangles of one texture, blending and clip go to the renderer in one call,
// and are drawn as they were one by one.
TEST_F(Drawing, NeighbouringSlicedPanelsOfOneSpriteAreDrawnInOneCall) {
    auto panel = Solid(30, 30, kRed);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) SetPixel(*panel, x, y, kGreen);
    const auto sprite = engine::Sprite::Whole(panel, {10, 10, 10, 10});
    for (float x : {200.f, 500.f, 800.f}) {
        Image& image = Fill(canvas, {x, 500}, {200, 300}, kWhite);
        image.sprite = sprite;
        image.type = Image::Type::Sliced;
    }
    for (float x : {200.f, 500.f, 800.f}) {
        EXPECT_COLOR(At({x, 500}), kGreen);
        EXPECT_COLOR(At({x - 95, 500}), kRed);
    }
    EXPECT_EQ(target.scene().drawCalls(), 1);
}

namespace {

// Only what can change a pixel is drawn: nothing off the screen or clipped away whole, no
// page repainted in the background's colour where nothing lies yet; the background itself
// is the clear.
TEST_F(Drawing, CallsThatChangeNoPixelAreNotMade) {
    Fill(canvas, {500, 500}, {2000, 2000}, kBlue);  // the background
    Fill(canvas, {500, 250}, {1000, 500}, kBlue);   // a page of the same colour under nothing
    Fill(canvas, {200, 200}, {100, 100}, kRed);
    Fill(canvas, {1500, 200}, {100, 100}, kGreen);  // right of the screen
    GameObject& list = Box(canvas, {500, 800}, {1000, 200});
    list.AddComponent<engine::RectMask>();
    Fill(&list, {500, 800}, {100, 100}, kGreen);
    Fill(&list, {500, 300}, {100, 100}, kGreen);  // below the list's mask
    Fill(canvas, {200, 200}, {50, 50}, kBlue);    // the background's colour over the red
    EXPECT_COLOR(At({200, 200}), kBlue);
    EXPECT_COLOR(At({240, 240}), kRed);
    EXPECT_COLOR(At({500, 800}), kGreen);
    EXPECT_COLOR(At({500, 300}), kBlue);
    EXPECT_COLOR(At({800, 600}), kBlue);
    EXPECT_EQ(target.scene().drawCalls(), 3);  // the red, the list's green, the blue over red
}

}  // namespace

namespace {

// A grid of tiles, each a picture under a frame: the frames are drawn in one run after the
// pictures, since none overlaps a picture drawn between them; where they do overlap, the
// order stays as it was.
TEST_F(Drawing, CallsOfOneTextureAreDrawnTogetherWhenNothingBetweenOverlapsThem) {
    const auto frame = engine::Sprite::Whole(Solid(4, 4, kWhite));
    const auto picture = engine::Sprite::Whole(Solid(4, 4, kRed));
    for (float x : {150.f, 500.f, 850.f}) {
        Fill(canvas, {x, 700}, {200, 200}, kWhite).sprite = picture;
        Fill(canvas, {x, 700}, {100, 100}, kWhite).sprite = frame;
    }
    EXPECT_COLOR(At({500, 700}), kWhite);
    EXPECT_COLOR(At({500, 780}), kRed);
    EXPECT_EQ(target.scene().stateChanges(), 2);

    // A second picture over the middle frame stays above it, in a run of its own; a frame
    // after it, clear of everything, still joins the frames.
    Fill(canvas, {500, 700}, {50, 50}, kWhite).sprite = picture;
    Fill(canvas, {850, 300}, {100, 100}, kWhite).sprite = frame;
    Redraw();
    EXPECT_COLOR(At({500, 700}), kRed);
    EXPECT_COLOR(At({500, 740}), kWhite);
    EXPECT_COLOR(At({850, 300}), kWhite);
    EXPECT_EQ(target.scene().stateChanges(), 3);
}

}  // namespace
