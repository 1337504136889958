// The board's layout as the player sees it: where the two pictures are drawn, on every
// phone size and as the window changes size during a level. Points are taken from the
// drawn rectangles, not from the board's own arithmetic.
#include <cmath>

#include "game/board/BoardLayout.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class BoardLayout : public BoardTest {
public:
    // The screen's pixels per UI unit.
    float PixelsPerUnit() const { return static_cast<float>(backend.ScreenSize().y) / 1000.f; }
    engine::Rect Drawn(bool upper) {
        return (upper ? board().topImageRect : board().bottomImageRect)->rect.CanvasBounds();
    }
    // Where difference `i` is drawn, in UI units.
    Vec2 DrawnDifference(int i, bool upper) {
        const engine::Rect r = Drawn(upper);
        const Vec2 p = board().differences.at(static_cast<std::size_t>(i)).percentPos;
        return {r.x + p.x * r.width, r.y + (1 - p.y) * r.height};
    }
    // A picture's top-left corner in pixels from the screen's top-left, as the renderer
    // places it.
    Vec2 TopLeftPixel(bool upper) {
        const engine::Rect r = Drawn(upper);
        return Vec2{r.x, 1000 - (r.y + r.height)} * PixelsPerUnit();
    }
    void Resize(engine::Vec2i screen) {
        backend.SetScreenSize(screen);
        engine().RunFrame();
    }
};

bool Whole(float pixels) {
    return std::abs(pixels - std::round(pixels)) < 1e-3f;
}

struct PixelCase {
    const char* name;
    engine::Vec2i screen;
    float zoom;
    Vec2 pan;  // UI units
};

void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.name;
}

class WholePixels : public BoardLayout, public ::testing::WithParamInterface<PixelCase> {};

// The same photograph above and below, sampled alike: both pictures' top-left corners on
// whole pixels, both of one size (a whole number of pixels at zoom 1), whatever the
// screen, zoom and pan.
TEST_P(WholePixels, BothPicturesLandOnWholePixels) {
    const PixelCase& c = GetParam();
    WriteLevel(21, kFiveDifferences);
    Open(21, c.screen);
    Zoom(c.zoom);
    board().MoveImages(c.pan);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "opened" : "after a resize and back");
        const Vec2 upper = TopLeftPixel(true), lower = TopLeftPixel(false);
        EXPECT_TRUE(Whole(upper.x) && Whole(upper.y)) << upper.x << ", " << upper.y;
        EXPECT_TRUE(Whole(lower.x) && Whole(lower.y)) << lower.x << ", " << lower.y;
        EXPECT_NEAR(Drawn(true).width, Drawn(false).width, 1e-3);
        EXPECT_NEAR(Drawn(true).height, Drawn(false).height, 1e-3);
        if (c.zoom == 1) {
            EXPECT_TRUE(Whole(Drawn(true).width * PixelsPerUnit()));
            EXPECT_TRUE(Whole(Drawn(true).height * PixelsPerUnit()));
        }
        Resize({c.screen.x + 37, c.screen.y + 11});
        Resize(c.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BoardLayout, WholePixels,
    ::testing::Values(PixelCase{"Phone540x960", {540, 960}, 1, {}},
                      PixelCase{"Phone720x1600", {720, 1600}, 1, {}},
                      PixelCase{"Tablet1200x1600", {1200, 1600}, 1, {}},
                      PixelCase{"Phone1080x2340", {1080, 2340}, 1, {}},
                      PixelCase{"ZoomedAndPanned", {540, 960}, 1.37f, {23.3f, -17.1f}},
                      PixelCase{"ZoomedOnATablet", {1200, 1600}, 2.71f, {-101.7f, 64.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResizeCase {
    const char* name;
    engine::Vec2i from, to;
    float zoom;  // before the resize
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowResize : public BoardLayout, public ::testing::WithParamInterface<ResizeCase> {};

// The pictures follow the window as it changes size: a tap on a change found, a tap on the
// empty margin or on a plain part of the picture decided by what is drawn there.
TEST_P(WindowResize, TapsFollowThePicturesWhereTheyAreDrawn) {
    const ResizeCase& c = GetParam();
    WriteLevel(21, kFiveDifferences);
    Open(21, c.from);
    Zoom(c.zoom);
    Resize(c.to);

    const engine::Rect lower = Drawn(false);
    EXPECT_NEAR(lower.width, Drawn(true).width, 1e-3);
    // At zoom 1 the pictures would fill the width, or the height of their areas.
    const float areaHeight = board().topScreenRect->rect.size().y;
    const float width = engine().screenSizeUI().x;
    const Vec2 unzoomed = Vec2{lower.width, lower.height} / board().scaleImage;
    EXPECT_TRUE(std::abs(unzoomed.x - width * game::board_layout::kWidestOverScreen) < 1.5f ||
                std::abs(unzoomed.y - areaHeight) < 1.5f)
        << unzoomed.x << " x " << unzoomed.y;

    Tap(DrawnDifference(2, false));
    EXPECT_TRUE(board().differences[2].found);
    if (lower.x > 10) {  // a margin beside the pictures: nothing there
        Tap({lower.x / 2, lower.y + lower.height / 2});
        EXPECT_EQ(level().mistakes, 0);
    }
    Tap({lower.x + lower.width * 0.3f, lower.y + lower.height * 0.5f});  // nothing changed there
    EXPECT_EQ(level().mistakes, 1);
    EXPECT_EQ(board().differenceFound, 1);
}

INSTANTIATE_TEST_SUITE_P(BoardLayout, WindowResize,
                         ::testing::Values(ResizeCase{"ToAWideWindow", {540, 960}, {1200, 1600}, 1},
                                           ResizeCase{"ToATallPhone", {540, 960}, {720, 1600}, 1},
                                           ResizeCase{
                                               "ToANarrowWindow", {1200, 1600}, {540, 960}, 1},
                                           ResizeCase{"ZoomedIn", {540, 960}, {1200, 1600}, 2.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

class TallPhone : public BoardLayout, public ::testing::WithParamInterface<engine::Vec2i> {};

// On a tall phone the pictures fill the screen's width and never pass its sides; the bar
// and its buttons keep below both pictures' areas.
TEST_P(TallPhone, PicturesFillTheWidthWholeAndTheBarStaysClearOfThem) {
    const engine::Vec2i screen = GetParam();
    WriteLevel(21, kFiveDifferences);
    Open(21, screen);
    const float width = engine().screenSizeUI().x;
    const float areaHeight = board().topScreenRect->rect.size().y;
    const engine::Rect upper = Drawn(true), lower = Drawn(false);
    const float pixel = 1 / PixelsPerUnit();
    EXPECT_LE(lower.width, width * game::board_layout::kWidestOverScreen + pixel);
    EXPECT_TRUE(lower.height >= areaHeight - 1.5f * pixel ||
                lower.width >= width * game::board_layout::kWidestOverScreen - 1.5f * pixel)
        << lower.width << " x " << lower.height << " in " << width << " x " << areaHeight;
    // The whole of both pictures is in sight, edge to edge.
    EXPECT_NEAR(lower.x, 0, pixel);
    EXPECT_NEAR(lower.Max().x, width, pixel);
    EXPECT_NEAR(upper.x, lower.x, 1e-3);

    const engine::Rect bar = board().gameObject().Find("BottomBar")->rect.CanvasBounds();
    const engine::Rect lowerArea = board().levelLoader->bottomScreenRect->rect.CanvasBounds();
    EXPECT_GE(lowerArea.y, bar.Max().y - 0.5f);
    for (const char* button : {"Back", "Heart", "Settings", "Hint"}) {
        const engine::GameObject* o =
            board().gameObject().Find(std::string("BottomBar/Hud/Buttons/") + button);
        ASSERT_TRUE(o) << button;
        const engine::Rect r = o->rect.CanvasBounds();
        EXPECT_LE(r.Max().y, bar.Max().y + 0.5f) << button;
        EXPECT_GE(r.x, -0.5f) << button;
        EXPECT_LE(r.Max().x, width + 0.5f) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(BoardLayout, TallPhone,
                         ::testing::Values(engine::Vec2i{720, 1600}, engine::Vec2i{1080, 2340},
                                           engine::Vec2i{1440, 3200}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

// A hint on a difference past the screen's side slides the pictures until it shows.
}  // namespace
}  // namespace board_test
