/*
 * Works out the single changes a scene allows and describes them. PossibleEdits walks the items,
 * collects part, count and whole-object edits, and shuffles them; the scene itself is never
 * altered. An Edit holds an item's index and a full copy of the item as it would become, so
 * Describe and Reach need the scene as it was before the edit to compare the two. Edits that turn,
 * mirror, swap or move an object are kept only when the result passes Clear.
 */
#include "tools/scenemaker/Edits.h"

#include <cmath>

#include "tools/scenemaker/Kinds.h"
#include "tools/scenemaker/Palette.h"
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

// The switch has no default, so a compiler with that warning on points here when a kind is added;
// the "?" answers only a value outside the enum.
const char* EditName(EditKind kind) {
    switch (kind) {
        case EditKind::Remove:
            return "remove";
        case EditKind::RemovePart:
            return "remove part";
        case EditKind::Recolour:
            return "recolour";
        case EditKind::Add:
            return "add";
        case EditKind::Mirror:
            return "mirror";
        case EditKind::Turn:
            return "turn";
        case EditKind::Swap:
            return "swap";
        case EditKind::Count:
            return "count";
        case EditKind::Move:
            return "move";
        case EditKind::Repattern:
            return "pattern";
    }
    return "?";
}

std::string Edit::Describe(const Scene& scene) const {
    const Item& before = scene.items[static_cast<std::size_t>(item)];
    std::string what = before.kind->name;
    // Whole-object edits carry part -1, which must not be used as an index; their name stays empty
    // and their sentences do not use it.
    const char* part =
        this->part >= 0 ? before.kind->parts[static_cast<std::size_t>(this->part)].name : "";
    switch (kind) {
        case EditKind::Remove:
            return what + " gone";
        case EditKind::RemovePart:
            return what + ": " + part + " gone";
        case EditKind::Recolour:
            return what + ": " + part + " " +
                   HueName(before.parts[static_cast<std::size_t>(this->part)].hue) + " to " +
                   HueName(after.parts[static_cast<std::size_t>(this->part)].hue);
        case EditKind::Add:
            return what + " added";
        case EditKind::Mirror:
            return what + " mirrored";
        case EditKind::Turn:
            return what + " turned";
        case EditKind::Swap:
            return what + " to " + after.kind->name;
        case EditKind::Count:
            return what + ": " + std::to_string(before.count) + " to " +
                   std::to_string(after.count);
        case EditKind::Move:
            return what + " moved";
        case EditKind::Repattern:
            return what + ": " + part + " pattern changed";
    }
    return what;
}

// Part 0 counts as the main part: recolouring it is no detail, while recolouring a later part is.
// Edits of the whole object are not details either.
bool IsDetail(const Edit& edit) {
    switch (edit.kind) {
        case EditKind::RemovePart:
        case EditKind::Count:
        case EditKind::Repattern:
            return true;
        case EditKind::Recolour:
            return edit.part > 0;
        default:
            return false;
    }
}

// Covers the item before and after, so a move takes in both places. A hidden state adds nothing: a
// removal reaches over the old bounds only, an addition over the new ones.
Box Reach(const Scene& scene, const Edit& edit) {
    const Item& before = scene.items[static_cast<std::size_t>(edit.item)];
    Box reach = edit.after.shown ? edit.after.Bounds() : Box{};
    return before.shown ? reach.Union(before.Bounds()) : reach;
}

namespace {

// Whether the item, moved or changed in shape, keeps inside the picture and clear of the
// other objects as a layout keeps them.
bool Clear(const Scene& scene, int index, const Item& changed) {
    const Box b = changed.Bounds();
    // The tests are strict, so an item may touch the picture's border but not cross it.
    if (b.x0 < 0 || b.y0 < 0 || b.x1 > kWidth || b.y1 > kHeight) return false;
    return FitsAmong(scene, static_cast<std::size_t>(index), changed);
}

// `v` must not be empty, as there would be no valid index to draw. The result refers into `v`.
template <typename T>
const T& Pick(const std::vector<T>& v, levelmaker::Random& rng) {
    return v[static_cast<std::size_t>(rng.Int(0, static_cast<int>(v.size()) - 1))];
}

// Offers up to three edits for each part that shows: another colour, its removal, another pattern.
// A hidden part is skipped, as changing it would not be seen.
void PartEdits(const Scene& scene, int index, levelmaker::Random& rng, std::vector<Edit>& out) {
    const Item& item = scene.items[static_cast<std::size_t>(index)];
    const KindInfo& kind = *item.kind;
    for (std::size_t p = 0; p < kind.parts.size(); ++p) {
        const PartInfo& info = kind.parts[p];
        const Part& part = item.parts[p];
        if (!part.shown) continue;
        const int pi = static_cast<int>(p);
        const std::vector<Hue> hues = RecolourChoices(part.hue, info.hues);
        if (!hues.empty()) {
            Edit e{EditKind::Recolour, index, pi, item};
            e.after.parts[p].hue = Pick(hues, rng);
            // A pattern in the new face colour would vanish, so it takes the old one: a coral part
            // with white dots turned white gets coral dots.
            if (e.after.parts[p].patternHue == e.after.parts[p].hue)
                e.after.parts[p].patternHue = part.hue;
            out.push_back(e);
        }
        if (info.removable) {
            Edit e{EditKind::RemovePart, index, pi, item};
            e.after.parts[p].shown = false;
            out.push_back(e);
        }
        if (info.patterned) {
            Edit e{EditKind::Repattern, index, pi, item};
            Part& changed = e.after.parts[p];
            // Adding 1 to kPatternCount - 1 and wrapping round can never give the present pattern
            // again. With four patterns, say, 3 would become 0, 1 or 2.
            const int now = static_cast<int>(part.pattern);
            changed.pattern =
                static_cast<Pattern>((now + rng.Int(1, kPatternCount - 1)) % kPatternCount);
            // A plain part's pattern colour has not been seen yet, so one is chosen to stand out:
            // coral on a light face, white on a darker one. A part already patterned keeps its
            // colour.
            if (part.pattern == Pattern::Plain)
                changed.patternHue = Info(part.hue).lightness > 70 ? Hue::Coral : Hue::White;
            out.push_back(e);
        }
    }
}

void ObjectEdits(const Scene& scene, int index, levelmaker::Random& rng, std::vector<Edit>& out) {
    const Item& item = scene.items[static_cast<std::size_t>(index)];
    const KindInfo& kind = *item.kind;
    // A removal needs no Clear check, since it takes up no new room.
    out.push_back({EditKind::Remove, index, -1, item});
    out.back().after.shown = false;
    if (kind.mirrorShows) {
        Edit e{EditKind::Mirror, index, -1, item};
        e.after.mirrored = !item.mirrored;
        if (Clear(scene, index, e.after)) out.push_back(e);
    }
    if (kind.turn > 0) {
        Edit e{EditKind::Turn, index, -1, item};
        // Turns by 70 to 100 percent of the kind's limit, and back through upright when the item
        // leans already: at 10 degrees with a turn of 16 it ends at -6, not 26. Only an upright
        // item draws a random side.
        const double by = rng.Range(0.7, 1.0) * kind.turn;
        e.after.angle =
            item.angle + (item.angle > 0 || (item.angle == 0 && rng.Unit() < 0.5) ? -by : by);
        if (Clear(scene, index, e.after)) out.push_back(e);
    }
    for (const char* name : kind.siblings) {
        Edit e{EditKind::Swap, index, -1, item};
        const KindInfo& sibling = Kind(name);
        e.after.kind = &sibling;
        // Parts are matched to their kind by index, so the list has to be rebuilt in the sibling's
        // order. Place, angle and mirroring stay as they were.
        e.after.parts.clear();
        // Parts of the same name keep their colours; the others take the sibling's own.
        for (const PartInfo& p : sibling.parts) {
            const int same = kind.PartIndex(p.name);
            e.after.parts.push_back(same >= 0
                                        ? item.parts[static_cast<std::size_t>(same)]
                                        : Part{p.hues.front(), Pattern::Plain, Hue::White, true});
        }
        // The sibling may allow other counts and fewer variants, so both are brought into its
        // range: variant 5 becomes 2 in a kind with three. A kind without a count gets 0.
        e.after.count =
            sibling.maxCount > 0 ? std::clamp(item.count, sibling.minCount, sibling.maxCount) : 0;
        e.after.variant = std::min(item.variant, sibling.variants - 1);
        if (Clear(scene, index, e.after)) out.push_back(e);
    }
    // A move of about half the object's width, within its room.
    const Box b = item.Bounds();
    // Up to four random directions are tried and the first that fits is kept, so an object has one
    // move at most and may have none. The step follows the shorter side, 55 to 90 for an object
    // 100 by 160, and is never under 40.
    for (int tries = 0; tries < 4; ++tries) {
        const double step = std::max(40.0, std::min(b.Width(), b.Height()) * rng.Range(0.55, 0.9));
        const double a = rng.Range(0, 6.2832);
        Edit e{EditKind::Move, index, -1, item};
        e.after.x = std::clamp(item.x + step * std::cos(a), item.room.x0, item.room.x1);
        e.after.y = std::clamp(item.y + step * std::sin(a), item.room.y0, item.room.y1);
        // Clamping to the room can cut the step short; a shift under 30 is dropped.
        if (std::hypot(e.after.x - item.x, e.after.y - item.y) < 30) continue;
        if (!Clear(scene, index, e.after)) continue;
        out.push_back(e);
        break;
    }
}

}  // namespace

std::vector<Edit> PossibleEdits(const Scene& scene, levelmaker::Random& rng) {
    std::vector<Edit> out;
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const Item& item = scene.items[i];
        const int index = static_cast<int>(i);
        if (item.role == Role::Backdrop) continue;
        // A hidden object can only be added, at the place the scene already holds for it. Hidden
        // items of other roles give no edit.
        if (!item.shown) {
            if (item.role == Role::Object) {
                out.push_back({EditKind::Add, index, -1, item});
                out.back().after.shown = true;
            }
            continue;
        }
        PartEdits(scene, index, rng, out);
        if (item.kind->maxCount > item.kind->minCount) {
            Edit e{EditKind::Count, index, -1, item};
            // One more or one fewer, always within the kind's limits: at the maximum it goes down,
            // at the minimum up, and between them down six times in ten.
            const bool fewer = item.count > item.kind->minCount &&
                               (item.count == item.kind->maxCount || rng.Unit() < 0.6);
            e.after.count = item.count + (fewer ? -1 : 1);
            out.push_back(e);
        }
        if (item.role == Role::Object) ObjectEdits(scene, index, rng, out);
    }
    // A Fisher-Yates shuffle; without it the edits would stay grouped by item, in scene order. It
    // draws from the same `rng` as the edits, so one more draw anywhere above changes the order
    // for a given seed.
    for (std::size_t i = out.size(); i > 1; --i)
        std::swap(out[i - 1], out[static_cast<std::size_t>(rng.Int(0, static_cast<int>(i) - 1))]);
    return out;
}

}  // namespace scenemaker
