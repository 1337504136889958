#include "game/board/LevelLoader.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Json.h"
#include "engine/media/Resources.h"
#include "engine/runtime/Engine.h"
#include "game/level/DailyManager.h"
#include "game/level/DownloadManager.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

constexpr float kMinRadius = 2.2f;
constexpr float kHeightPerWidth = 1.4117647f;  // 1080 / 765

void BackToLibrary() {
    engine::Engine::Current().LoadScene("Menu");
}

// Where a spot lies on the picture, as fractions of its width and height from the top-left.
engine::Vec2 PictureFraction(const LevelLoader::DifferenceSpot& spot) {
    const engine::Vec2 ratio = StaticData::mainRatio;
    return {spot.x / ratio.y, spot.y / ratio.y * kHeightPerWidth};
}

// A member that is a number within a million of 0 (farther is no place on any picture, and
// such a number may not even fit a float); nothing otherwise.
std::optional<float> CoordinateOf(const nlohmann::json& entry, const char* key) {
    const auto value = entry.find(key);
    if (value == entry.end() || !value->is_number()) return std::nullopt;
    const double number = value->get<double>();
    if (!(std::abs(number) <= 1e6)) return std::nullopt;
    return static_cast<float>(number);
}

// A difference the board can place and the player can find: its centre on the picture,
// its radius above 0 and no wider than the picture.
std::optional<LevelLoader::DifferenceSpot> ReadSpot(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto x = CoordinateOf(entry, "x"), y = CoordinateOf(entry, "y"),
               r = CoordinateOf(entry, "r");
    if (!x || !y || !r) return std::nullopt;
    const LevelLoader::DifferenceSpot spot{*x, *y, *r};
    const engine::Vec2 at = PictureFraction(spot);
    const auto onPicture = [](float f) { return f >= 0 && f <= 1; };
    if (!onPicture(at.x) || !onPicture(at.y) || !(spot.r > 0) || spot.r > StaticData::mainRatio.x)
        return std::nullopt;
    return spot;
}

// The photograph with the overlay laid over it, as one picture: drawn apart, the two are
// resampled apart when the screen shows them smaller, and the photograph's own outline of
// a removed thing shows round the overlay's edges. An overlay of another size is read at
// the place each pixel of the photograph takes on it.
std::shared_ptr<engine::Texture> ChangedPicture(const engine::Texture& photo,
                                                const engine::Texture& overlay) {
    const int w = photo.width(), h = photo.height();
    auto changed = std::make_shared<engine::Texture>(w, h);
    const std::uint8_t* from = photo.pixels();
    const std::uint8_t* over = overlay.pixels();
    std::uint8_t* to = changed->pixels();
    for (int y = 0; y < h; ++y) {
        const int oy = static_cast<int>(static_cast<long>(y) * overlay.height() / h);
        for (int x = 0; x < w; ++x) {
            const int ox = static_cast<int>(static_cast<long>(x) * overlay.width() / w);
            const std::uint8_t* o =
                over + (static_cast<std::size_t>(oy) * overlay.width() + ox) * 4;
            const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 4;
            const unsigned a = o[3];
            for (int c = 0; c < 3; ++c)
                to[at + c] =
                    static_cast<std::uint8_t>((o[c] * a + from[at + c] * (255 - a) + 127) / 255);
            to[at + 3] = from[at + 3];
        }
    }
    return changed;
}

// The first image on the object itself, then on its children.
engine::Image* FirstImage(engine::GameObject& object) {
    auto images = object.GetComponentsInChildren<engine::Image>(true);
    return images.empty() ? nullptr : images.front();
}

}  // namespace

std::string LevelLoader::BuiltInName(int levelId) {
    return (levelId < 10 ? "0" : "") + std::to_string(levelId);
}

std::optional<LevelLoader::DifferenceFile> LevelLoader::ReadDifferenceFile(std::string_view text) {
    if (text.size() > kMostDifferenceFileBytes) return std::nullopt;
    const nlohmann::json json = engine::ParseJson(text);
    if (!json.is_object()) return std::nullopt;
    const auto data = json.find("data");
    if (data == json.end() || !data->is_array() || data->empty() ||
        data->size() > static_cast<std::size_t>(kMostDifferences))
        return std::nullopt;
    DifferenceFile file;
    // An id that is no 32-bit integer is as good as none: it only names the level in events.
    if (auto id = json.find("id"); id != json.end()) file.id = engine::JsonInt(*id).value_or(0);
    for (const auto& entry : *data) {
        const std::optional<DifferenceSpot> spot = ReadSpot(entry);
        if (!spot) return std::nullopt;
        file.data.push_back(*spot);
    }
    return file;
}

bool LevelLoader::LoadLevel(Level& level) {
    SetRatio();
    std::shared_ptr<engine::Texture> photo, overlay;
    std::optional<std::string> text;
    bool builtIn = false;

    if (level.id < 0) {
        DailyManager* daily = DailyManager::instance.get();
        if (!daily || !daily->dailyJpg || !daily->dailyPng || daily->dailyJsonTxt.empty()) {
            engine::log::Error("error loading file");
            return false;
        }
        photo = daily->dailyJpg;
        overlay = daily->dailyPng;
        text = daily->dailyJsonTxt;
    } else {
        const std::string name = BuiltInName(level.id);
        std::array<std::optional<engine::Bytes>, 2> files;  // the photograph, the overlay
        builtIn = (text = engine::Resources::LoadText("Levels/json/" + name)).has_value();
        if (builtIn) {
            files = {engine::Resources::LoadBytes("Levels/jpg/" + name),
                     engine::Resources::LoadBytes("Levels/png/" + name)};
        } else {
            const std::string n = std::to_string(level.id);
            const engine::DataFolder& folder = engine::DataFolder::Current();
            files = {folder.ReadBytes("jpgs/" + n + ".jpg"),
                     folder.ReadBytes("pngs/" + n + ".png")};
            text = folder.ReadText("jsons/" + n + ".json");
        }
        // Both at once, on two cores: opening a level waits for the longer of the two, the
        // photograph (its JPEG takes some three times the overlay's PNG), which this thread
        // takes while a worker takes the overlay.
        const auto pictures = engine::Texture::DecodeAll(files);
        photo = pictures[0];
        overlay = pictures[1];
    }
    // A difference file that cannot be read counts as missing: nothing is half built.
    const std::optional<DifferenceFile> file = text ? ReadDifferenceFile(*text) : std::nullopt;
    if (!file || !photo || !overlay) {
        if (level.id < 0) {
            engine::log::Error("error loading file");
        } else {
            if (!builtIn) DownloadManager::FetchAgain(level.id);  // damaged on the disk
            BackToLibrary();
        }
        return false;
    }
    topImage->texture = photo;
    bottomImage->texture = ChangedPicture(*photo, *overlay);
    ParseJson(*file);
    LoadSavedData();
    return true;
}

void LevelLoader::SetRatio() {
    BoardManager& board = *bm;
    const engine::Vec2i px = engine::Engine::Current().screenSize();
    if (px.x <= 0 || px.y <= 0) return;  // a window shrunk to nothing keeps its layout
    board.screenSize = {static_cast<float>(px.x), static_cast<float>(px.y)};
    board.screenSizeUI = engine::Engine::Current().screenSizeUI();
    // Both pictures as large as their area and the screen's width allow, in whole pixels,
    // so that the same photograph is resampled alike above and below.
    const float pixelsPerUnit = board.screenSize.y / board.screenSizeUI.y;
    const float aspect = StaticData::mainRatio.x / StaticData::mainRatio.y;
    const float areaPixels = board.topScreenRect->rect.size().y * pixelsPerUnit;
    const float screenPixels = board.screenSize.x;
    const engine::Vec2 picturePixels =
        screenPixels / aspect <= areaPixels
            ? engine::Vec2{screenPixels, std::floor(screenPixels / aspect)}
            : engine::Vec2{std::round(std::floor(areaPixels) * aspect), std::floor(areaPixels)};
    board.sizeImage = picturePixels / pixelsPerUnit;
    topImgRect->rect.SetSize(board.sizeImage);
    bottomImgRect->rect.SetSize(board.sizeImage);
    board.MoveImages({0, 0});  // both meet in the middle of the screen, on whole pixels
}

void LevelLoader::ParseJson(const DifferenceFile& file) {
    BoardManager& board = *bm;
    Level& level = *StaticData::currentLevel;
    level.trackingId = file.id;
    engine::Engine& engine = engine::Engine::Current();
    const engine::Vec2 ratio = StaticData::mainRatio;

    for (const DifferenceSpot& spot : file.data) {
        Difference& d = board.differences.emplace_back();
        engine::GameObject* markers[2] = {
            &engine.Instantiate(diffMarkerTemplate, &topImage->gameObject()),
            &engine.Instantiate(diffMarkerTemplate, &bottomImage->gameObject())};
        d.radius = std::max(spot.r / ratio.x * 100, kMinRadius);
        if (engine::Image* first = FirstImage(*markers[0])) d.mat = first->material;
        d.mat["_BoundWidth"] = 50 / d.radius;
        d.percentPos = PictureFraction(spot);
        for (int k = 0; k < 2; ++k) {
            engine::GameObject& marker = *markers[k];
            d.rects[k] = marker.handle();
            const engine::Vec2 anchor{d.percentPos.x, 1 - d.percentPos.y};
            marker.rect.SetAnchors(anchor, anchor);
            if (engine::Image* image = FirstImage(marker)) {
                image->material = d.mat;
                image->SetEnabled(false);
                d.images[k] = image->handle<engine::Image>();
            }
            if (!marker.children().empty()) d.circleRects[k] = marker.Child(0)->handle();
        }
        d.SetSize(1);
    }
    board.differenceCount = static_cast<int>(board.differences.size());
    level.target = board.differenceCount;

    for (int i = 0; i < board.differenceCount; ++i) {
        engine::GameObject& slot = engine.Instantiate(diffSlotTemplate, &*board.diffUIContainer);
        board.diffUIRect.push_back(slot.handle());
        engine::Image* image = FirstImage(slot);
        board.diffUI.push_back(image ? image->handle<engine::Image>() : nullptr);
    }
}

void LevelLoader::LoadSavedData() {
    BoardManager& board = *bm;
    const std::vector<int>& founds = StaticData::currentLevel->founds;
    const std::size_t restore = std::min(founds.size(), board.differences.size());
    for (std::size_t n = 0; n < restore; ++n) {
        const int index = founds[n];
        if (index < 0 || index >= board.differenceCount) continue;
        board.differences[static_cast<std::size_t>(index)].Find();
        ++board.differenceFound;
        board.SetDifferenceUI();
    }
}

}  // namespace game
