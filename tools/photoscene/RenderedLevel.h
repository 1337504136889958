#pragma once
// Rendered levels: a still life or a room composed in 3D from our own parametric models
// (blender/kinds.py, blender/models.py) and rendered by Blender's path tracer, so that it
// reads as a photograph. Every difference is an edit of the scene's description (a thing
// removed, added, recoloured, swapped, moved, turned, resized, counted, patterned,
// opened), rendered again inside its own region only; outside it every pixel is the
// original's, byte for byte, so the renderer's noise is never a difference.
//
// A change is kept when most of the changed thing shows (the render's object index
// pass against the thing's whole silhouette), it passes the phone-scale grade of the
// photo line (ChangeGrade.h) on the picture as it is and as a player with red-green
// colour blindness sees it, passes the level check's visibility measure, its circle fits
// the level, and it stays a finger from the others. No kind takes more than two in five.
//
// Rendering is slow (about a minute a level on six cores), so a level's files are kept
// in a cache keyed by its recipe and the sources of the tools: a level whose recipe and
// tools did not change is never rendered again, and an interrupted run resumes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelmaker/LevelMaker.h"

namespace photoscene {

struct RenderedRecipe {
    std::string theme;  // one of Themes()
    std::uint64_t seed = 1;
    int count = 7;           // differences asked, 5 to 10
    double maxRadius = 110;  // a circle's largest radius, picture pixels
    int id = 0;              // the difference file's "id"; none when 0
    std::vector<std::pair<std::string, int>> extraMembers;  // more members ("t")
    // How it is rendered; a level of the game is 1080 x 765 at 128 samples. A smaller
    // render is scaled up to the level's size (the tests' tiny scenes).
    int width = levelmaker::kPhotoWidth, height = levelmaker::kPhotoHeight;
    int samples = 64;
    // The path tracer's grain cleaned away after rendering (non-local means of this
    // strength, Denoise below); 0 leaves the render as it is.
    float denoise = 0;
    bool tiny = false;                  // a scene of few things (tests)
    std::vector<std::string> rejected;  // fingerprints of pictures a reviewer turned down
    // Not part of the picture: where renders are kept, and how many threads one uses.
    std::filesystem::path cache;
    int threads = 6;
};

// One difference as made.
struct RenderedChange {
    std::string kind;  // "remove", "add", "recolour", ... (blender/scenes.py EDITS)
    std::string what;  // for the reviewer
    levelmaker::Circle circle;
    levelmaker::ChangeGrade grade;        // at phone scale
    levelmaker::ChangeGrade colourBlind;  // the same, red-green colour blind
    double visible = 0;                   // share of the changed thing that shows
    int changedPixels = 0;
};

struct RenderedLevel {
    levelmaker::LevelFiles files;
    std::vector<RenderedChange> changes;
    std::string fingerprint;   // "breakfast-r3f09a1"
    bool cached = false;       // read from the cache, not rendered now
    double renderSeconds = 0;  // Blender's time when rendered now
};

// The themes rendered levels are made in.
const std::vector<std::string>& Themes();

// How a theme is rendered: its samples and how much of the grain is cleaned away. Themes
// of glass, metal and deep shadows keep a grain at 64 samples that shows on a phone.
struct RenderLook {
    int samples = 64;
    float denoise = 0;
};
RenderLook ThemeLook(const std::string& theme);

// Whether Blender can be run here.
bool RendererAvailable();

// The level; nothing when Blender fails or no scene of the seed, in a few attempts,
// gives the asked number of fair differences (`error` says why). The same recipe gives
// the same bytes.
std::optional<RenderedLevel> MakeRenderedLevel(const RenderedRecipe& recipe,
                                               std::string* error = nullptr);

// ---- the pieces, for the tests ----

// One run of Blender: the whole scene and every edit tried, each inside its region.
struct Candidate {
    std::string kind, what;
    int object = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the region rendered again, render pixels
    double visible = 0;
    levelmaker::Picture region;  // the edited render; only the region is meaningful
};
struct Renders {
    levelmaker::Picture base;
    std::vector<Candidate> candidates;
    double seconds = 0;
};
// `kinds`: only edits of these kinds, up to `candidates` of them (all kinds when empty).
std::optional<Renders> RenderScene(const RenderedRecipe& recipe, std::uint64_t seed, int candidates,
                                   const std::vector<std::string>& kinds,
                                   const std::filesystem::path& work, std::string* error);

// The level from one run's renders (no fingerprint yet); nothing when they do not give
// the asked number of fair differences (`why` says how many they gave).
std::optional<RenderedLevel> LevelFromRenders(const RenderedRecipe& recipe, Renders& renders,
                                              std::string* why = nullptr);

// The base with the candidate's change merged in: inside its region, the pixels where
// the edited render differs from the base beyond the renderer's noise (and a few pixels
// round them); everywhere else the base's own. Nothing when the change reaches the
// region's border (the region was too small to hold it) or changes nothing.
std::optional<levelmaker::Picture> Merge(const levelmaker::Picture& base, const Candidate& c);

// The render with its grain cleaned away: non-local means (OpenCV), which averages each
// pixel with the pixels near it whose surroundings look alike, so that edges and printed
// patterns stay sharp. A pixel's result depends only on the pixels within 13 of it.
levelmaker::Picture Denoise(const levelmaker::Picture& rgb, float strength);

// The cleaned base with a change cleaned the same way: the pixels where the cleaned
// edited picture differs from the cleaned base by more than a trace (and a few pixels
// round them) take the cleaned edit; every other pixel is the cleaned base's own.
levelmaker::Picture CleanChange(const levelmaker::Picture& cleanBase,
                                const levelmaker::Picture& edited, float strength);

// The picture as a player with red-green colour blindness (deuteranopia) sees it.
levelmaker::Picture ColourBlind(const levelmaker::Picture& rgb);

}  // namespace photoscene
