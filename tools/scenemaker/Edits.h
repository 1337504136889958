#pragma once
// The differences of an illustrated level: edits of the scene's description. Each edit
// replaces one item by a changed copy (a part hidden or recoloured, a spare shown, the
// item turned, moved or swapped for a sibling kind), so the picture changes exactly
// where that item is drawn.
#include <string>
#include <vector>

#include "tools/levelmaker/Random.h"
#include "tools/scenemaker/Scene.h"

namespace scenemaker {

enum class EditKind : std::uint8_t {
    Remove,      // an object is gone
    RemovePart,  // a part of one is gone (a chimney, a fin, a handle)
    Recolour,    // a part takes another colour of the palette
    Add,         // an object appears
    Mirror,      // an object faces the other way
    Turn,        // an object is turned
    Swap,        // an object is another of its family (a cup for a mug)
    Count,       // one more or one fewer of a part (windows, petals, stripes)
    Move,        // an object stands a little further on
    Repattern,   // stripes become dots, plain becomes checked
};
inline constexpr int kEditKinds = static_cast<int>(EditKind::Repattern) + 1;
const char* EditName(EditKind kind);

struct Edit {
    EditKind kind = EditKind::Remove;
    int item = 0;   // index into the scene's items
    int part = -1;  // the part changed, for part edits
    Item after;     // the item as it becomes

    // What a reviewer reads: "house: chimney gone".
    std::string Describe(const Scene& scene) const;
};

// Whether an edit changes a detail of a thing that stays (a button, a stripe, a handle, a
// pane, a pattern): a part gone, a count, a pattern, or another colour of a part that is
// not the thing's body (its first part). The later levels lean to these.
bool IsDetail(const Edit& edit);

// Every edit of the scene that keeps it believable, in an order shuffled by `rng`.
std::vector<Edit> PossibleEdits(const Scene& scene, levelmaker::Random& rng);

// What an edit may change on the picture: the item as it was and as it becomes.
Box Reach(const Scene& scene, const Edit& edit);

inline void Apply(const Edit& edit, Scene& scene) {
    scene.items[static_cast<std::size_t>(edit.item)] = edit.after;
}

}  // namespace scenemaker
