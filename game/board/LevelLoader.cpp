#include "game/board/LevelLoader.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/media/Resources.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardLayout.h"
#include "game/level/DailyManager.h"
#include "game/level/DifferenceFile.h"
#include "game/level/DownloadManager.h"
#include "game/level/LevelFiles.h"
#include "game/level/PlayLevel.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

using board_layout::kWidestOverScreen;

constexpr float kMinRadius = 2.2f;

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

bool LevelLoader::LoadLevel(Level& level) {
    SetRatio();
    std::shared_ptr<engine::Texture> photo, overlay;
    std::optional<std::string> text;
    bool builtIn = false;

    if (level.IsDaily()) {
        DailyManager* daily = DailyManager::instance.get();
        if (!daily || !daily->dailyJpg || !daily->dailyPng || daily->dailyJsonTxt.empty()) {
            engine::log::Error("error loading file");
            return false;
        }
        photo = daily->dailyJpg;
        overlay = daily->dailyPng;
        text = daily->dailyJsonTxt;
    } else {
        LevelFileContents files = ReadLevelFiles(level.id);
        builtIn = files.builtIn;
        text = std::move(files.differences);
        // Both at once, on two cores: opening a level waits for the longer of the two, the
        // photograph (its JPEG takes some three times the overlay's PNG), which this thread
        // takes while a worker takes the overlay.
        const std::array<std::optional<engine::Bytes>, 2> pictureFiles{std::move(files.picture),
                                                                       std::move(files.overlay)};
        const auto pictures = engine::Texture::DecodeAll(pictureFiles);
        photo = pictures[0];
        overlay = pictures[1];
    }
    // A difference file that cannot be read counts as missing: nothing is half built.
    const std::optional<DifferenceFile> file = text ? DifferenceFile::Read(*text) : std::nullopt;
    if (!file || !photo || !overlay) {
        if (level.IsDaily()) {
            engine::log::Error("error loading file");
        } else {
            if (!builtIn) DownloadManager::FetchAgain(level.id);  // damaged on the disk
            OpenLibrary();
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
    // Both pictures as large as their area allows, in whole pixels, so that the same
    // photograph is resampled alike above and below: the height of their areas, or the
    // screen's width (kWidestOverScreen) where that is less.
    const float pixelsPerUnit = board.screenSize.y / board.screenSizeUI.y;
    const float aspect = StaticData::mainRatio.x / StaticData::mainRatio.y;
    const float areaPixels = board.topScreenRect->rect.size().y * pixelsPerUnit;
    const float widestPixels = std::floor(board.screenSize.x * kWidestOverScreen);
    const engine::Vec2 picturePixels =
        widestPixels / aspect <= areaPixels
            ? engine::Vec2{widestPixels, std::floor(widestPixels / aspect)}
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
