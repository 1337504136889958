#pragma once
// The kinds of object a scene is made of, each drawn by our own code from its parts.
// A kind says what may change about it: which parts a recolour may take to which hues,
// which parts may go, whether it has a count (windows, petals, stripes), whether it looks
// different mirrored or turned, and which kinds it may be swapped for.
#include <span>
#include <string_view>
#include <vector>

#include "tools/levelmaker/Random.h"
#include "tools/scenemaker/Scene.h"

namespace scenemaker {

class Canvas;

struct PartInfo {
    const char* name = "";
    std::vector<Hue> hues{};  // the colours it may have; the first is its usual one
    bool removable = false;   // may go without the object looking broken (a chimney, a fin)
    bool patterned = false;   // may carry stripes, dots or checks
};

struct KindInfo {
    const char* name = "";
    Box box{};  // what its drawing covers at size 1, around its origin, outline included
    std::vector<PartInfo> parts{};
    int minCount = 0, maxCount = 0;       // its countable feature; none when maxCount is 0
    bool mirrorShows = false;             // not symmetric left to right
    double turn = 0;                      // the largest natural turn, degrees; 0: never turned
    int variants = 1;                     // shapes it is drawn in (item.variant below this)
    std::vector<const char*> siblings{};  // kinds it may be swapped for: same parts by name
    void (*draw)(const Item& item, Canvas& canvas) = nullptr;

    int PartIndex(std::string_view part) const;  // -1 when it has no such part
};

// Every kind, and one by name (a kind that does not exist is a programming error).
std::span<const KindInfo> AllKinds();
const KindInfo& Kind(std::string_view name);

// The family a kind belongs to (itself and the kinds it may be swapped for, named by
// the first of their names): a level changes at most one thing of each family, so that
// no change is the same as another.
std::string_view Family(const KindInfo& kind);

// A new item of a kind with colours, count and variant picked at random; parts with
// patterns get one now and then.
Item MakeItem(const KindInfo& kind, double x, double y, double size, levelmaker::Random& rng,
              Role role = Role::Object);

// Draws one item (its group, its parts) when it is shown.
void DrawItem(const Item& item, Canvas& canvas);

// The families of kinds, one file each.
void AddBuildings(std::vector<KindInfo>& kinds);
void AddNature(std::vector<KindInfo>& kinds);
void AddAnimals(std::vector<KindInfo>& kinds);
void AddSea(std::vector<KindInfo>& kinds);
void AddTableware(std::vector<KindInfo>& kinds);
void AddToys(std::vector<KindInfo>& kinds);
void AddGarden(std::vector<KindInfo>& kinds);
void AddBeach(std::vector<KindInfo>& kinds);
void AddFarm(std::vector<KindInfo>& kinds);
void AddMarket(std::vector<KindInfo>& kinds);
void AddNight(std::vector<KindInfo>& kinds);
void AddHome(std::vector<KindInfo>& kinds);
void AddSeasons(std::vector<KindInfo>& kinds);
void AddBackdrops(std::vector<KindInfo>& kinds);

}  // namespace scenemaker
