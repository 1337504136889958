#pragma once
// Making an illustrated level: a scene of a theme, differences chosen among the edits of
// its description that pass every fairness rule (Fairness.h), and the level's four
// files written as the photo maker writes them. The overlay is the exact difference of
// the two renders; each circle is the smallest circle round its changed pixels plus
// a margin.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelmaker/LevelMaker.h"
#include "tools/scenemaker/Edits.h"
#include "tools/scenemaker/Fairness.h"
#include "tools/scenemaker/Measure.h"

namespace scenemaker {

struct SceneRecipe {
    std::string theme;
    std::uint64_t seed = 1;
    Difficulty difficulty;
    int id = 0;             // the difference file's "id"; none when 0
    bool tutorial = false;  // differences 0 and 1 plain, far apart, 0 nearer the middle
    std::vector<std::pair<std::string, int>> extraMembers;  // more members ("t")
    std::vector<std::string> rejected;  // fingerprints of pictures a reviewer turned down
    // Themes to draw the level from, in turn, when no scene of `theme` gives the asked
    // number of fair differences (a level of many differences needs many kinds of thing).
    std::vector<std::string> otherThemes;
};

// One difference as made.
struct SceneChange {
    EditKind kind;
    Edit edit;         // the edit of the scene's description
    std::string what;  // for the reviewer
    Circle circle;     // picture pixels
    PhoneMeasure phone;
    int changedPixels = 0;
    bool detail = false;  // a detail of a thing (IsDetail())
};

// What the maker tried, for whoever tunes it.
struct MakingStats {
    int evaluated = 0;                     // edits rendered and measured
    std::array<int, kRefusals> refused{};  // turned down, by why
    int unfitWhenExact = 0;                // choices undone when measured on the whole picture
};

struct SceneLevel {
    levelmaker::LevelFiles files;
    std::vector<SceneChange> changes;
    Scene scene, edited;      // the picture's description, before and after the edits
    std::string fingerprint;  // names the picture: theme, seed and attempt
    int attempt = 0;          // scenes of the seed tried before this one
    MakingStats stats;
};

// The level; nothing only when no scene of the recipe's seed, of its theme or of its
// other themes, in many attempts, offers the asked number of fair differences (`error`
// says so). The same recipe always gives
// the same bytes.
std::optional<SceneLevel> MakeSceneLevel(const SceneRecipe& recipe, std::string* error = nullptr);

// Whether one edit of a scene makes a fair difference at a level of `difficulty`, by
// every rule that concerns it alone (Fairness.h), as the maker judges it.
Refusal JudgeEdit(const Scene& scene, const Edit& edit, const Difficulty& difficulty);

// Whether edits of a scene change at most one thing of each family (Family()), as the
// differences of one level do.
bool OneEditPerFamily(const Scene& scene, const std::vector<Edit>& edits);

// The short name of the picture a recipe's attempt draws ("street-3f9a0c").
std::string Fingerprint(const std::string& theme, std::uint64_t seed, int attempt);

}  // namespace scenemaker
