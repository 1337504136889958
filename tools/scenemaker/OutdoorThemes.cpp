// Scenes in the park through the year, composed in depth: a horizon at one of three
// heights, the ground in three bands (far things small, near things large, each band
// drawn before the one in front of it), and one group that holds the eye (a laid table,
// a picnic, a decorated fir with presents) on the left, in the middle or on the right.
// BuildComposed() lays out every theme composed this way (Themes.h); the park's own
// themes follow it here.
#include "tools/scenemaker/Palette.h"
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

// Lays out an outdoor scene, with most heights measured down from the horizon. The layer numbers
// run from 1 on the horizon through the group (2 and 3) and the middle bands (4 and 5) to 6 in
// front. The order of the calls matters: places taken or blocked earlier limit where later things
// go, and the calls share one generator, so moving one can change the scene a seed gives.
void BuildComposed(Scene& scene, levelmaker::Random& rng, const Composed& o) {
    // An indoor theme leaves before anything is placed or drawn from the generator here;
    // ComposeRoom() lays out the whole scene.
    if (o.room) {
        ComposeRoom(scene, rng, o);
        return;
    }
    Layout layout(scene, rng);
    Item& ground = layout.Put(Kind("park-backdrop"), 0, 0, 1, Role::Backdrop, false);
    // The theme's hues replace whatever the backdrop was given. They go by position, not by name,
    // so the park backdrop must keep at least four parts in the order sky, ground, far, path.
    ground.parts[0].hue = o.sky;
    ground.parts[1].hue = o.ground;
    ground.parts[2].hue = o.far;
    ground.parts[3].hue = o.path;
    // Variants 0, 1 and 2 put the horizon at 300, 350 and 400. The number has to match where the
    // backdrop's own drawing puts it, or things would float above the ground or sink into it.
    const double horizon = 300 + 50.0 * ground.variant;
    const double s = scene.enlarge;
    // One sun in a day's sky, never more.
    if (o.sun && Info(o.sky).lightness > 50)
        layout.Place(Kind("sun"), {.area = {90, 60, 990, 90}, .minSize = 0.8, .maxSize = 0.95});
    // The lower limit follows the horizon: at 300 the air things are placed between 50 and 210, at
    // 400 between 50 and 310, so a low horizon gives them a deeper sky.
    layout.Scatter(o.air, {.area = {70, 50, 1010, horizon - 90}, .minSize = 0.8, .maxSize = 1.05},
                   9);
    // The group's place first, so that far things keep out of the way of what it holds.
    const int side = rng.Int(0, 2);
    // gx falls within 30 of 230, 540 or 850, for left, middle and right. gy is the foot of the
    // holder: 515, 565 or 615 for the three horizons.
    const double gx = 230 + side * 310 + rng.Range(-30, 30), gy = horizon + 215;
    const double gs = o.holderSize * s;
    const KindInfo& holder = Kind(o.holder);
    // Things on it stand on its top; things round it, just in front of its foot.
    const double top = o.round ? gy + 14 : gy + (holder.box.y0 + 10) * gs;
    // Half the width things may stand on: four fifths of the way from the holder's middle to its
    // right edge, used for both sides, so they keep off the ends. With box.x1 at 120 and gs at 1.5
    // it is 144, and with box.y0 at -100 and gy at 515 the top line above is 515 - 90 * 1.5 = 380.
    const double half = holder.box.x1 * gs * 0.8;
    // Reserves the space from the horizon down to the line the group stands on, 40 wider on each
    // side than that line. Without it the far band, which starts 40 under the horizon, could put a
    // tree or house right behind the group.
    layout.Block({gx - half - 40, horizon, gx + half + 40, o.round ? gy : top});
    // Far: small, along the horizon.
    layout.Scatter(o.back,
                   {.area = {50, horizon + 40, 1030, horizon + 70},
                    .minSize = 0.5,
                    .maxSize = 0.62,
                    .layer = 1},
                   12);
    // The group, in the middle distance.
    layout.Put(holder, gx, gy, gs, Role::Fixture, true);
    // The area has no height, so the whole group shares one line. The holder was put as a fixture,
    // so overFixtures is needed for things to stand over it.
    layout.Scatter(o.group,
                   {.area = {gx - half, top, gx + half, top},
                    .minSize = 0.85,
                    .maxSize = 1.0,
                    .overFixtures = true,
                    .layer = 2,
                    .tries = 80},
                   9);
    // One pass for each side of the holder. With gx 540, half 144 and s 1 the places lie between
    // 246 and 326 on the left and between 754 and 834 on the right. The gap grows with s, as the
    // holder does.
    for (double dx : {-1.0, 1.0})
        layout.Scatter(
            o.aside,
            {.area = {gx + dx * (half + 70 * s), gy + 30, gx + dx * (half + 150 * s), gy + 45},
             .minSize = 0.9,
             .maxSize = 1.05,
             .overFixtures = true,
             .layer = 3},
            2);
    // The middle distance round it, then the front.
    layout.Scatter(o.middle,
                   {.area = {50, horizon + 110, 1030, horizon + 190},
                    .minSize = 0.72,
                    .maxSize = 0.88,
                    .layer = 4},
                   16);
    // The same kinds again, nearer and larger. The two middle bands leave out the strip from 190
    // to 240 under the horizon, where the holder's foot stands at 215. The cap matters only for
    // the lowest horizon: 400 would give 640 to 690, and 660 keeps the band clear of the front row
    // at 715.
    layout.Scatter(o.middle,
                   {.area = {50, horizon + 240, 1030, std::min(660.0, horizon + 290)},
                    .minSize = 0.9,
                    .maxSize = 1.02,
                    .layer = 5},
                   10);
    // Fixed to the picture rather than to the horizon, so the nearest row stands at the same
    // height in every scene composed here.
    layout.Scatter(
        o.front, {.area = {50, 715, 1030, 745}, .minSize = 1.08, .maxSize = 1.28, .layer = 6}, 14);
}

void BuildWinter(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "bird", "kite", "cloud"};
    static constexpr const char* kBack[] = {"pine", "house", "lamp", "pine", "snowman"};
    static constexpr const char* kMiddle[] = {"snowman", "present", "lamp", "bench",
                                              "dog",     "lantern", "pine", "cat"};
    static constexpr const char* kFront[] = {"present", "snowman", "lantern", "ball", "slippers"};
    static constexpr const char* kGroup[] = {"present"};
    static constexpr const char* kAside[] = {"present", "lantern", "snowman"};
    // The fields are filled by position: the four hues become sky, ground, far and path, then come
    // the lists. Several of these have the same type, so swapping two, such as kMiddle and kFront,
    // would compile and quietly change the scene. This is the one theme here that sets a field
    // after kAside.
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::White, Hue::Pine, Hue::Silver, kAir, kBack, kMiddle, kFront,
                   "fir tree", kGroup, kAside, true});
}

void BuildNewYear(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"firework", "firework", "star", "shooting star",
                                           "hot-air balloon"};
    // These kinds are drawn at 0.5 to 0.62 only, unless another list names them too, as lamp and
    // lantern are in kMiddle here.
    static constexpr const char* kBack[] = {"house", "lamp", "tree", "lantern"};
    static constexpr const char* kMiddle[] = {"lantern", "balloon", "lamp", "present",
                                              "bench",   "cat",     "dog",  "owl"};
    static constexpr const char* kFront[] = {"present", "balloon", "lantern", "cat", "owl"};
    static constexpr const char* kGroup[] = {"cake", "glass", "bottle", "cup", "plate", "jar"};
    static constexpr const char* kAside[] = {"balloon", "lantern", "present"};
    BuildComposed(scene, rng,
                  {Hue::Navy, Hue::Pine, Hue::Ink, Hue::Slate, kAir, kBack, kMiddle, kFront,
                   "table", kGroup, kAside});
}

void BuildSpring(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "bird", "butterfly", "bee", "kite"};
    static constexpr const char* kBack[] = {"tree", "bush", "birdhouse", "sunflower"};
    static constexpr const char* kMiddle[] = {
        "tulip", "daisy", "duck", "hen", "bird bath", "snail", "bush", "ladybird", "watering can"};
    static constexpr const char* kFront[] = {"tulip", "daisy", "snail", "ladybird", "mushroom"};
    // The group has to fit side by side on one line of the table, so it is made of small kinds;
    // larger ones belong in kAside, which stands on the ground beside it.
    static constexpr const char* kGroup[] = {"flower pot", "tulip", "daisy", "cactus",
                                             "watering can"};
    static constexpr const char* kAside[] = {"watering can", "basket", "flower bucket"};
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Leaf, Hue::Green, Hue::Sand, kAir, kBack, kMiddle, kFront,
                   "table", kGroup, kAside});
}

void BuildSummer(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "kite", "bird", "balloon"};
    static constexpr const char* kBack[] = {"tree", "umbrella", "bush", "tree"};
    static constexpr const char* kMiddle[] = {"ball",      "dog", "bucket", "umbrella",
                                              "ice cream", "cat", "bench",  "deck chair"};
    static constexpr const char* kFront[] = {"ice cream", "ball", "bucket", "ladybird", "daisy"};
    static constexpr const char* kGroup[] = {"plate", "cup",  "apple", "cake",  "bread",
                                             "bowl",  "pear", "glass", "teapot"};
    static constexpr const char* kAside[] = {"basket", "dog", "ball"};
    // The holder is found with Kind(), so a misspelt name stops the program when the theme is
    // built, not when it is compiled. The width of the group comes from the holder's own box, so a
    // blanket in place of a table needs no other number changed.
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Leaf, Hue::Green, Hue::Sand, kAir, kBack, kMiddle, kFront,
                   "blanket", kGroup, kAside});
}

void BuildAutumn(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "bird", "kite", "cloud"};
    static constexpr const char* kBack[] = {"tree", "hay bale", "bush", "pine"};
    static constexpr const char* kMiddle[] = {"pumpkin",  "mushroom", "hedgehog", "wheelbarrow",
                                              "hay bale", "crate",    "basket",   "hen"};
    static constexpr const char* kFront[] = {"pumpkin", "mushroom", "hedgehog", "apple", "snail"};
    static constexpr const char* kGroup[] = {"pumpkin", "apple", "pear", "jar", "basket", "bread"};
    static constexpr const char* kAside[] = {"crate", "pumpkin", "basket"};
    BuildComposed(scene, rng,
                  {Hue::Peach, Hue::Gold, Hue::Orange, Hue::Brown, kAir, kBack, kMiddle, kFront,
                   "table", kGroup, kAside});
}

void BuildPark(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "bird", "kite", "balloon"};
    static constexpr const char* kBack[] = {"tree", "lamp", "bush", "pine"};
    // This list serves both middle bands, so each kind in it must look right from size 0.72 near
    // the horizon to 1.02 closer by.
    static constexpr const char* kMiddle[] = {"bench",       "lamp", "dog",       "cat",
                                              "bird bath",   "bush", "mailbox",   "flower pot",
                                              "wheelbarrow", "duck", "ice cream", "ball"};
    static constexpr const char* kFront[] = {"ball", "duck", "flower pot", "snail", "cone"};
    static constexpr const char* kGroup[] = {"cup", "mug", "teapot", "cake", "plate", "books"};
    static constexpr const char* kAside[] = {"dog", "cat", "flower pot"};
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Green, Hue::Pine, Hue::Tan, kAir, kBack, kMiddle, kFront, "table",
                   kGroup, kAside});
}

void BuildFair(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"balloon", "hot-air balloon", "kite", "cloud", "bird"};
    static constexpr const char* kBack[] = {"lantern", "tree", "sign", "lamp"};
    // A kind may stand in several lists: the teddy is here, in kFront and in kGroup, so it can
    // come out anywhere from 0.72 to 1.28. Its band sets its size, not the kind.
    static constexpr const char* kMiddle[] = {"balloon", "ice cream", "sign",  "lantern", "teddy",
                                              "drum",    "dog",       "crate", "robot"};
    static constexpr const char* kFront[] = {"ball", "ice cream", "teddy", "duck", "present"};
    static constexpr const char* kGroup[] = {"teddy",   "duck",     "robot", "rocket",
                                             "present", "dinosaur", "ball"};
    static constexpr const char* kAside[] = {"balloon", "sign", "crate"};
    BuildComposed(scene, rng,
                  {Hue::Lilac, Hue::Green, Hue::Teal, Hue::Sand, kAir, kBack, kMiddle, kFront,
                   "table", kGroup, kAside});
}

void BuildOrchard(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "bird", "bee", "butterfly"};
    // The barn and silo are named only here, which keeps these buildings small on the horizon and
    // out of the nearer bands.
    static constexpr const char* kBack[] = {"tree", "tree", "barn", "silo"};
    static constexpr const char* kMiddle[] = {"tree",  "crate", "basket", "hen",     "wheelbarrow",
                                              "sheep", "pig",   "bush",   "hay bale"};
    static constexpr const char* kFront[] = {"apple", "pear", "hen", "basket", "snail"};
    static constexpr const char* kGroup[] = {"apple",  "pear",  "orange", "jar",
                                             "basket", "melon", "grapes"};
    static constexpr const char* kAside[] = {"crate", "basket", "wheelbarrow"};
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Leaf, Hue::Green, Hue::Sand, kAir, kBack, kMiddle, kFront,
                   "table", kGroup, kAside});
}

void BuildStarryHill(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"planet", "shooting star", "star", "rocket", "star"};
    static constexpr const char* kBack[] = {"pine", "tree", "house", "lamp"};
    static constexpr const char* kMiddle[] = {"owl",   "bat",   "lantern", "rocket",
                                              "robot", "bench", "cat",     "lamp"};
    static constexpr const char* kFront[] = {"lantern", "books", "mug", "owl", "cat"};
    static constexpr const char* kGroup[] = {"books", "mug", "table lamp", "clock", "jar", "cup"};
    static constexpr const char* kAside[] = {"lantern", "rocket", "robot"};
    // The sun depends on the lightness of the sky hue, not on the theme: a hue lighter than 50 in
    // place of Grape could bring a sun in among the stars.
    BuildComposed(scene, rng,
                  {Hue::Grape, Hue::Teal, Hue::Ink, Hue::Slate, kAir, kBack, kMiddle, kFront,
                   "blanket", kGroup, kAside});
}

}  // namespace scenemaker
