// The rules of a composed scene and of a fair difference, each shown on a small scene
// made to break it beside one that keeps it, and on generated scenes of every theme.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tools/scenemaker/Kinds.h"
#include "tools/scenemaker/Palette.h"
#include "tools/scenemaker/SceneLevel.h"
#include "tools/scenemaker/Themes.h"

using namespace scenemaker;

namespace {

// A scene of the kitchen's wall and table and the given things, in drawing order.
struct Things {
    Scene scene;
    levelmaker::Random rng{11};
    Things() {
        scene.items.push_back(MakeItem(Kind("kitchen-backdrop"), 0, 0, 1, rng, Role::Backdrop));
    }
    int Add(const char* kind, double x, double y, double size, int layer = 0) {
        Item item = MakeItem(Kind(kind), x, y, size, rng);
        for (Part& p : item.parts) p.pattern = Pattern::Plain;
        item.layer = layer;
        item.room = {x - 200, y - 200, x + 200, y + 200};
        scene.items.push_back(item);
        return static_cast<int>(scene.items.size()) - 1;
    }
    Item& operator[](int i) { return scene.items[static_cast<std::size_t>(i)]; }
};

// Lenient but for the rule a test is about.
Difficulty Lenient() {
    return {.count = 5, .minArea = 40, .minContrast = 20, .preferredArea = 500, .maxRadius = 300};
}

Edit Recolour(Things& t, int item, int part, Hue to) {
    Edit e{EditKind::Recolour, item, part, t[item]};
    e.after.parts[static_cast<std::size_t>(part)].hue = to;
    return e;
}

Edit Removal(Things& t, int item) {
    Edit e{EditKind::Remove, item, -1, t[item]};
    e.after.shown = false;
    return e;
}

// A hue far in lightness from `from`, for changes that only their covering may spoil.
Hue Contrasting(Hue from) {
    return Info(from).lightness > 55 ? Hue::Navy : Hue::Lemon;
}

}  // namespace

TEST(SceneRules, ThingsOfOneLayerNeverTouch) {
    Things t;
    t.Add("cat", 400, 600, 1, 3);
    Item second = MakeItem(Kind("cat"), 440, 600, 1, t.rng);
    second.layer = 3;
    EXPECT_FALSE(FitsAmong(t.scene, t.scene.items.size(), second));
    second.x = 700;
    EXPECT_TRUE(FitsAmong(t.scene, t.scene.items.size(), second));
}

// A cat drawn after another but standing behind it is drawn through it; one standing in
// front of it, overlapping a little, is not.
TEST(SceneRules, WhatIsDrawnLaterStandsInFrontAndHidesLittle) {
    Things t;
    t.Add("cat", 400, 640, 1, 3);
    const Box first = t[1].Bounds();
    Item behind = MakeItem(Kind("cat"), 420, 600, 1, t.rng);
    behind.layer = 4;
    ASSERT_TRUE(behind.Bounds().Intersects(first));
    EXPECT_FALSE(FitsAmong(t.scene, t.scene.items.size(), behind)) << "a cat on a cat";
    Item onTop = behind;  // in front, but hiding most of the first
    onTop.y = 655;
    onTop.x = 405;
    EXPECT_FALSE(FitsAmong(t.scene, t.scene.items.size(), onTop)) << "a pile";
    Item before = behind;
    before.y = 640 + first.Height() * 0.8;
    before.x = 400 + first.Width() * 0.6;
    ASSERT_TRUE(before.Bounds().Intersects(first));
    EXPECT_TRUE(FitsAmong(t.scene, t.scene.items.size(), before));
}

TEST(SceneRules, NoMoreThanTwoIdenticalCopies) {
    Things t;
    for (double x : {200.0, 500.0}) t.Add("duck", x, 600, 1);
    for (int i : {2}) t[i].parts = t[1].parts;
    t[2].count = t[1].count;
    t[2].variant = t[1].variant;
    EXPECT_EQ(MostIdenticalCopies(t.scene), 2);
    const int third = t.Add("duck", 800, 600, 1.2);
    t[third].parts = t[1].parts;
    t[third].count = t[1].count;
    t[third].variant = t[1].variant;
    EXPECT_EQ(MostIdenticalCopies(t.scene), 3);
    t[third].parts[0].hue = Contrasting(t[1].parts[0].hue);
    EXPECT_EQ(MostIdenticalCopies(t.scene), 2);
}

// Generated scenes of every theme, several seeds and both ends of the difficulty.
TEST(SceneRules, EveryThemesScenesKeepTheOverlapRuleAndTheCopyCap) {
    for (const ThemeInfo& theme : AllThemes())
        for (std::uint64_t seed : {1u, 2u, 3u})
            for (double scale : {1.0, 0.82}) {
                const Scene scene = BuildScene(theme, seed, scale);
                SCOPED_TRACE(std::string(theme.name) + " seed " + std::to_string(seed));
                EXPECT_LE(MostIdenticalCopies(scene), kMostCopies);
                std::map<const KindInfo*, int> ofKind;
                int objects = 0;
                for (std::size_t i = 0; i < scene.items.size(); ++i) {
                    const Item& item = scene.items[i];
                    if (item.role != Role::Object) continue;
                    ++objects;
                    ++ofKind[item.kind];
                    EXPECT_TRUE(FitsAmong(scene, i, item))
                        << item.kind->name << " at " << item.x << ", " << item.y;
                }
                for (auto [kind, n] : ofKind) EXPECT_LE(n, kMostOfAKind) << kind->name;
                EXPECT_GE(objects, 22);
            }
}

TEST(SceneRules, OneEditPerFamily) {
    Things t;
    const int a = t.Add("duck", 200, 600, 1);
    const int b = t.Add("duck", 500, 600, 1);
    const int cup = t.Add("cup", 800, 600, 1);
    const int plate = t.Add("plate", 800, 400, 1);
    EXPECT_FALSE(OneEditPerFamily(t.scene, {Removal(t, a), Removal(t, b)})) << "two ducks";
    EXPECT_TRUE(OneEditPerFamily(t.scene, {Removal(t, a), Removal(t, cup), Removal(t, plate)}));
    // A cup becoming a mug belongs to the mug's family as well.
    const int mug = t.Add("mug", 500, 400, 1);
    Edit swap{EditKind::Swap, cup, -1, t[mug]};
    swap.after.x = t[cup].x;
    swap.after.y = t[cup].y;
    EXPECT_FALSE(OneEditPerFamily(t.scene, {swap, Removal(t, mug)}));
    EXPECT_TRUE(OneEditPerFamily(t.scene, {swap, Removal(t, a)}));
}

// A cup mostly hidden by the crate in front of it: its recolour shows as a band along
// its top.
TEST(SceneRules, AChangeMostlyCoveredByWhatStandsInFrontIsRefused) {
    Things t;
    const int cup = t.Add("cup", 500, 560, 2.2);
    const Edit e = Recolour(t, cup, 0, Contrasting(t[cup].parts[0].hue));
    EXPECT_EQ(JudgeEdit(t.scene, e, Lenient()), Refusal::None);
    const Box b = t[cup].Bounds();
    const double crateSize = 2.2;
    const double crateTop = b.y0 + 0.38 * b.Height();
    t.Add("crate", b.CentreX(), crateTop - Kind("crate").box.y0 * crateSize, crateSize, 1);
    EXPECT_EQ(JudgeEdit(t.scene, e, Lenient()), Refusal::Covered)
        << RefusalName(JudgeEdit(t.scene, e, Lenient()));
}

// A crate behind a bottle: its recolour shows as two pieces either side.
TEST(SceneRules, AChangeSplitIntoPiecesIsRefused) {
    Things t;
    const int crate = t.Add("crate", 500, 600, 2.2);
    const Edit e = Recolour(t, crate, 0, Contrasting(t[crate].parts[0].hue));
    EXPECT_EQ(JudgeEdit(t.scene, e, Lenient()), Refusal::None);
    t.Add("bottle", t[crate].Bounds().CentreX(), 660, 2.6, 1);
    EXPECT_EQ(JudgeEdit(t.scene, e, Lenient()), Refusal::Slivers)
        << RefusalName(JudgeEdit(t.scene, e, Lenient()));
}

// A fork at a small size is thinner than a fingertip; the same fork larger is not.
TEST(SceneRules, AChangeThinnerThanAFingertipIsRefused) {
    Things t;
    const int fork = t.Add("fork", 500, 600, 0.8);
    EXPECT_EQ(JudgeEdit(t.scene, Removal(t, fork), Lenient()), Refusal::TooThin)
        << RefusalName(JudgeEdit(t.scene, Removal(t, fork), Lenient()));
    t[fork].size = 3;
    EXPECT_EQ(JudgeEdit(t.scene, Removal(t, fork), Lenient()), Refusal::None);
}

// Two hues far apart to normal sight but alike to a red-green colour-blind player: a
// recolour between them is refused, one that changes lightness too is not.
TEST(SceneRules, ARecolourThatRedGreenColourBlindnessHidesIsRefused) {
    auto flat = [](Hue h) {
        Raster r{4, 4, {}};
        for (int i = 0; i < 16; ++i)
            r.rgb.insert(r.rgb.end(), {Info(h).face.r, Info(h).face.g, Info(h).face.b});
        return r;
    };
    Hue from = Hue::Ink, to = Hue::Ink;
    double worst = 1e9;
    for (int a = 0; a < kHueCount; ++a)
        for (int b = 0; b < kHueCount; ++b) {
            const PhoneMeasure m = MeasureAtPhoneScale(flat(Hue(a)), flat(Hue(b)));
            if (m.contrast >= 40 && m.lightness >= kMinLightness && m.blindContrast < worst) {
                worst = m.blindContrast;
                from = Hue(a);
                to = Hue(b);
            }
        }
    ASSERT_LT(worst, 20) << "no pair of the palette is alike to colour-blind sight";
    Things t;
    const int ball = t.Add("ball", 500, 600, 2);
    t[ball].parts[0].hue = from;
    EXPECT_EQ(JudgeEdit(t.scene, Recolour(t, ball, 0, to), Lenient()), Refusal::ColourBlind)
        << HueName(from) << " to " << HueName(to) << ": "
        << RefusalName(JudgeEdit(t.scene, Recolour(t, ball, 0, to), Lenient()));
    EXPECT_EQ(JudgeEdit(t.scene, Recolour(t, ball, 0, Contrasting(from)), Lenient()),
              Refusal::None);
}

// Mirrored, a duck facing the other way changes enough; a thing that looks the same both
// ways does not.
TEST(SceneRules, AMirrorOfSomethingThatLooksSymmetricIsRefused) {
    Things t;
    const int mug = t.Add("duck", 600, 600, 2);
    Edit mirror{EditKind::Mirror, mug, -1, t[mug]};
    mirror.after.mirrored = !t[mug].mirrored;
    EXPECT_EQ(JudgeEdit(t.scene, mirror, Lenient()), Refusal::None)
        << RefusalName(JudgeEdit(t.scene, mirror, Lenient()));
    const int plate = t.Add("bowl", 300, 600, 2.4);
    Edit same{EditKind::Mirror, plate, -1, t[plate]};
    same.after.mirrored = !t[plate].mirrored;
    EXPECT_EQ(JudgeEdit(t.scene, same, Lenient()), Refusal::Symmetric)
        << RefusalName(JudgeEdit(t.scene, same, Lenient()));
}
// The rooms are composed as the park is: over their seeds the floor's line takes each of
// its three heights and the group each of its three places, and things stand on the
// group's holder, wholly on its top.
TEST(SceneRules, RoomsAreComposedAroundAHolderOfThings) {
    for (const char* name : {"toys", "bedroom", "bathroom"}) {
        SCOPED_TRACE(name);
        std::set<int> floors, places;
        for (std::uint64_t seed = 1; seed <= 16; ++seed) {
            const Scene scene = BuildScene(*FindTheme(name), seed);
            floors.insert(scene.items[0].variant / 2);
            const Item& holder = scene.items[1];
            ASSERT_EQ(holder.role, Role::Fixture);
            const Box hb = holder.Bounds();
            places.insert(hb.CentreX() < 400 ? 0 : hb.CentreX() < 680 ? 1 : 2);
            int on = 0;
            for (const Item& item : scene.items) {
                if (item.role != Role::Object || item.layer != 2) continue;
                const Box b = item.Bounds();
                on += b.x0 >= hb.x0 && b.x1 <= hb.x1 && item.y > hb.y0 && item.y < hb.y1;
            }
            EXPECT_GE(on, 2) << "seed " << seed;
        }
        EXPECT_EQ(floors.size(), 3u);
        EXPECT_EQ(places.size(), 3u);
    }
}
