// Inside the house: a bedroom and a bathroom. Each has a window and a shelf on the
// wall; the big furniture stands on the floor with things on and around it.
#include <span>

#include "tools/scenemaker/Themes.h"

namespace scenemaker {

namespace {

// The window's side decides where the shelf is: the other side. Wall things keep off
// both.
struct RoomPlan {
    bool windowLeft;
    double shelfX;   // the long shelf's left end, at y 300
    double windowX;  // the window's left edge; the short shelf under it is at y 420
};

RoomPlan PlanOf(const Item& backdrop, Layout& layout) {
    const bool windowLeft = backdrop.variant == 0;
    const RoomPlan plan{windowLeft, windowLeft ? 720.0 : 60.0, windowLeft ? 90.0 : 790.0};
    layout.Block({plan.windowX - 60, 30, plan.windowX + 260, 260});
    layout.Block({plan.shelfX - 10, 180, plan.shelfX + 310, 350});
    layout.Block({plan.windowX - 30, 300, plan.windowX + 230, 470});
    return plan;
}

// Things on both shelves.
void FillShelves(Layout& layout, const RoomPlan& plan, std::span<const char* const> kinds) {
    layout.Scatter(kinds,
                   {.area = {plan.shelfX + 40, 300, plan.shelfX + 260, 300},
                    .minSize = 0.8,
                    .maxSize = 0.95,
                    .overFixtures = true,
                    .layer = 1},
                   6);
    layout.Scatter(kinds,
                   {.area = {plan.windowX + 20, 420, plan.windowX + 180, 420},
                    .minSize = 0.8,
                    .maxSize = 0.95,
                    .overFixtures = true,
                    .layer = 1},
                   5);
}

}  // namespace

void BuildBedroom(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    const RoomPlan plan =
        PlanOf(layout.Put(Kind("bedroom-backdrop"), 0, 0, 1, Role::Backdrop, false), layout);
    constexpr const char* kShelf[] = {"books",  "plant", "robot", "rocket", "duck",
                                      "cactus", "teddy", "clock", "blocks", "spinning top"};
    FillShelves(layout, plan, kShelf);
    // The bed under the window's side, the chest of drawers under the shelf.
    const double bedX = plan.windowLeft ? rng.Range(290, 320) : rng.Range(760, 790);
    const double chestX = plan.windowLeft ? rng.Range(760, 820) : rng.Range(260, 320);
    layout.Put(Kind("bed"), bedX, 700, 1.3, Role::Fixture, true);
    const Item& chest =
        layout.Put(Kind("chest of drawers"), chestX, 700, 1.25, Role::Fixture, true);
    const double chestTop = 700 - (40.0 * chest.count + 28) * 1.25;
    constexpr const char* kOnChest[] = {"table lamp",    "plant", "clock",
                                        "picture frame", "books", "flower pot"};
    layout.Scatter(kOnChest,
                   {.area = {chestX - 60, chestTop, chestX + 60, chestTop},
                    .minSize = 0.95,
                    .maxSize = 1.1,
                    .overFixtures = true,
                    .layer = 2},
                   4);
    constexpr const char* kWall[] = {"picture frame", "picture frame", "clock",
                                     "mirror",        "kite",          "balloon"};
    layout.Scatter(kWall, {.area = {60, 80, 1020, 420}, .minSize = 0.9, .maxSize = 1.15}, 14);
    constexpr const char* kFloor[] = {"ball",     "blocks",    "train", "car", "duck",   "dinosaur",
                                      "slippers", "schoolbag", "cat",   "dog", "present"};
    layout.Scatter(kFloor,
                   {.area = {60, 718, 1020, 745},
                    .minSize = 0.9,
                    .maxSize = 1.1,
                    .overFixtures = true,
                    .layer = 3},
                   16);
    layout.Scatter(kFloor,
                   {.area = {60, 640, 1020, 660},
                    .minSize = 0.8,
                    .maxSize = 0.95,
                    .overFixtures = true,
                    .layer = 4},
                   10);
}

void BuildBathroom(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    const RoomPlan plan =
        PlanOf(layout.Put(Kind("bathroom-backdrop"), 0, 0, 1, Role::Backdrop, false), layout);
    constexpr const char* kShelf[] = {"pump bottle", "jar",    "toothbrushes", "plant",
                                      "soap",        "towels", "duck",         "cactus"};
    FillShelves(layout, plan, kShelf);
    const double bathX = plan.windowLeft ? rng.Range(280, 310) : rng.Range(770, 800);
    const double basinX = plan.windowLeft ? rng.Range(780, 880) : rng.Range(200, 300);
    layout.Put(Kind("bath"), bathX, 700, 1.25, Role::Fixture, true);
    layout.Put(Kind("basin"), basinX, 700, 1.2, Role::Fixture, true);
    constexpr const char* kOnBath[] = {"duck", "duck", "soap", "pump bottle"};
    layout.Scatter(kOnBath,
                   {.area = {bathX - 190, 545, bathX + 190, 545},
                    .minSize = 0.9,
                    .maxSize = 1.05,
                    .overFixtures = true,
                    .layer = 2},
                   5);
    layout.Scatter(std::array{"toothbrushes", "soap", "pump bottle"},
                   {.area = {basinX - 50, 472, basinX + 50, 472},
                    .minSize = 0.8,
                    .maxSize = 0.9,
                    .overFixtures = true,
                    .layer = 2},
                   2);
    constexpr const char* kWall[] = {"hanging towel", "hanging towel", "mirror", "picture frame",
                                     "clock"};
    layout.Scatter(kWall, {.area = {60, 90, 1020, 420}, .minSize = 0.95, .maxSize = 1.2}, 14);
    constexpr const char* kFloor[] = {"slippers", "towels", "plant", "basket",
                                      "duck",     "ball",   "cat"};
    layout.Scatter(kFloor,
                   {.area = {60, 718, 1020, 745},
                    .minSize = 0.95,
                    .maxSize = 1.15,
                    .overFixtures = true,
                    .layer = 3},
                   20);
}

}  // namespace scenemaker
