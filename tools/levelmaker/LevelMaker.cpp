#include "tools/levelmaker/LevelMaker.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/media/Texture.h"
#include "tools/levelmaker/Random.h"

namespace levelmaker {

DifferenceEntry FileEntry(const Circle& c) {
    // Two decimals keep the file short; the circle's 2-pixel margin (EnclosingCircle)
    // absorbs the rounding of the centre.
    const Circle r = RoundedForFile(c);
    auto two = [](double v) { return std::round(v * 100) / 100; };
    return {two(r.x / kUnitsToPixels), two(r.y / kUnitsToPixels), r.r};
}

std::string DifferenceJson(int id, const std::vector<DifferenceEntry>& entries,
                           const std::vector<std::pair<std::string, int>>& extraMembers) {
    nlohmann::ordered_json j;
    if (id != 0) j["id"] = id;
    j["data"] = nlohmann::ordered_json::array();
    for (const auto& e : entries) j["data"].push_back({{"x", e.x}, {"y", e.y}, {"r", e.r}});
    for (const auto& [key, value] : extraMembers) j[key] = value;
    return j.dump();
}

namespace {

// Level 1 teaches the game: difference 1 is tapped first at zoom 1, difference 0 next
// after zooming in on it. Both should be the plainest changes, far apart, with
// difference 0 away from the picture's edges so that zooming on it stays inside.
void OrderForTutorial(std::vector<MadeDifference>& d) {
    if (d.size() < 2) return;
    // Only the more visible half of the changes may teach.
    std::vector<int> areas;
    for (const auto& m : d) areas.push_back(m.visibility.strongArea);
    std::sort(areas.begin(), areas.end());
    const int median = areas[areas.size() / 2 - (areas.size() % 2 == 0 ? 1 : 0)];
    // Far apart first (at least 40% of the picture's width), then both among the more
    // visible half, then difference 0 near the middle.
    double best = -1e18;
    std::size_t bi = 0, bj = 1;
    for (std::size_t i = 0; i < d.size(); ++i)
        for (std::size_t j = 0; j < d.size(); ++j) {
            if (i == j) continue;
            const auto& a = d[i].circle;  // becomes difference 0
            const auto& b = d[j].circle;  // becomes difference 1
            const double apart = std::hypot(a.x - b.x, a.y - b.y);
            const double central = std::hypot(a.x - kPhotoWidth / 2.0, a.y - kPhotoHeight / 2.0);
            const bool visible =
                d[i].visibility.strongArea >= median && d[j].visibility.strongArea >= median;
            const double score = (apart >= 0.4 * kPhotoWidth ? 1e9 : apart * 1e3) +
                                 (visible ? 1e6 : 0) + apart - central;
            if (score > best) {
                best = score;
                bi = i;
                bj = j;
            }
        }
    std::vector<MadeDifference> ordered{d[bi], d[bj]};
    for (std::size_t k = 0; k < d.size(); ++k)
        if (k != bi && k != bj) ordered.push_back(d[k]);
    d = std::move(ordered);
}

engine::Bytes Overlay(const Picture& photo, const Picture& edited) {
    engine::Texture overlay(photo.width, photo.height);  // transparent black
    std::uint8_t* p = overlay.pixels();
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x) {
            const float* a = photo.At(x, y);
            const float* b = edited.At(x, y);
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
            std::uint8_t* o = p + (static_cast<std::size_t>(y) * photo.width + x) * 4;
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(b[c]);
            o[3] = 255;
        }
    return overlay.EncodePng();
}

}  // namespace

std::optional<LevelFiles> MakeLevel(const Picture& source, const LevelRecipe& recipe,
                                    std::string* error) {
    auto fail = [&](std::string why) -> std::optional<LevelFiles> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (source.width == 0) return fail("the photograph does not decode");
    CropRect crop = recipe.crop.value_or(
        CentredCrop(source.width, source.height, double(kPhotoWidth) / kPhotoHeight));
    if (recipe.relativeCrop) {
        const auto& [left, top, width] = *recipe.relativeCrop;
        crop.x = left * source.width;
        crop.y = top * source.height;
        crop.width = width * source.width;
        crop.height = crop.width * kPhotoHeight / kPhotoWidth;
    }
    if (crop.x < 0 || crop.y < 0 || crop.x + crop.width > source.width + 0.5 ||
        crop.y + crop.height > source.height + 0.5 || crop.width < 64 || crop.height < 64)
        return fail("the crop lies outside the photograph");
    const Picture base = CropAndScale(source, crop, kPhotoWidth, kPhotoHeight);

    LevelFiles files;
    files.jpg = EncodeJpg(base, kPhotoQuality);
    // The changes are made on the photograph as the game will decode it, so that the
    // overlay holds exactly the pixels that differ from what the player sees above.
    const Picture photo = DecodePicture(files.jpg);
    if (photo.width != kPhotoWidth) return fail("the photograph does not encode");

    DifferenceRequest request;
    request.count = std::clamp(recipe.differences, 5, 10);
    request.seed = MixSeed(recipe.seed, 0x1e7e1);
    request.maxRadius = recipe.maxRadius;
    if (recipe.tutorial) request.minRadius = 44;
    if (!PhotoEditsBuilt()) return fail("this level maker was built without photo edits");
    MadeDifferences made = MakeDifferences(photo, request);
    if (made.differences.size() < 5)
        return fail("only " + std::to_string(made.differences.size()) +
                    " fair differences fit in this photograph");
    if (recipe.tutorial) OrderForTutorial(made.differences);

    files.png = Overlay(photo, made.edited);
    std::vector<DifferenceEntry> entries;
    for (const auto& d : made.differences) entries.push_back(FileEntry(d.circle));
    files.json = DifferenceJson(recipe.id, entries, recipe.extraMembers);

    // The library's tiles are square: the thumbnail is the photograph's centre.
    const CropRect square = CentredCrop(kPhotoWidth, kPhotoHeight, 1.0);
    files.thumbnail =
        EncodeJpg(CropAndScale(base, square, kThumbnailSize, kThumbnailSize), kPhotoQuality);
    files.differences = std::move(made.differences);
    return files;
}

std::optional<LevelFiles> MakeLevel(const LevelRecipe& recipe, std::string* error) {
    auto bytes = engine::files::ReadBytes(recipe.photo);
    if (!bytes) {
        if (error) *error = "cannot read " + recipe.photo;
        return std::nullopt;
    }
    return MakeLevel(DecodePicture(*bytes), recipe, error);
}

}  // namespace levelmaker
