// The two pictures as the real game binary draws them on a phone-sized screen: the upper one
// the photograph, the lower one the changed picture, each shrunk alike from one picture of
// full size, so that nothing but the changes tells them apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "engine/io/Files.h"
#include "engine/media/Texture.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

std::shared_ptr<engine::Texture> ReadPicture(const std::filesystem::path& file) {
    const auto bytes = engine::files::ReadBytes(file);
    return bytes ? engine::Texture::Decode(*bytes) : nullptr;
}

// The photograph with its overlay laid over it at full size: what a player is to see below.
std::shared_ptr<engine::Texture> Changed(const engine::Texture& photo,
                                         const engine::Texture& overlay) {
    auto changed = std::make_shared<engine::Texture>(photo.width(), photo.height());
    for (int i = 0; i < photo.width() * photo.height() * 4; i += 4) {
        const std::uint8_t* p = photo.pixels() + i;
        const std::uint8_t* o = overlay.pixels() + i;
        const float a = o[3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            changed->pixels()[i + c] = static_cast<std::uint8_t>(o[c] * a + p[c] * (1 - a) + 0.5f);
        changed->pixels()[i + 3] = 255;
    }
    return changed;
}

int Channel(const engine::Texture& t, int x, int y, int c) {
    return t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4 + c];
}

// The row of the screen where `picture` lies (across the whole width), found where a sparse
// grid of its pixels differs least; the grid's mean difference there.
std::pair<int, double> Place(const engine::Texture& screen, const engine::Texture& picture) {
    std::pair<int, double> best{-1, std::numeric_limits<double>::max()};
    for (int top = 0; top + picture.height() <= screen.height(); ++top) {
        long sum = 0, count = 0;
        for (int y = 0; y < picture.height(); y += 9)
            for (int x = 0; x < picture.width(); x += 9, ++count)
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(Channel(screen, x, top + y, c) - Channel(picture, x, y, c));
        const double mean = static_cast<double>(sum) / static_cast<double>(count * 3);
        if (mean < best.second) best = {top, mean};
    }
    return best;
}

// The largest difference of any channel of any pixel of `picture` from the screen's at `top`.
int LargestDifference(const engine::Texture& screen, const engine::Texture& picture, int top) {
    int largest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            for (int c = 0; c < 3; ++c)
                largest = std::max(
                    largest, std::abs(Channel(screen, x, top + y, c) - Channel(picture, x, y, c)));
    return largest;
}

// Level 1 removes the seaweed and a chest and changes colours: where the lower picture was
// the overlay drawn apart over the photograph, the removed things' outlines showed round it.
TEST(BoardPictures, TheLowerPictureIsTheChangedPictureShrunkAsTheUpperOneIs) {
    testing_support::TempDir dir;
    testing_support::WriteTaughtPlayer(dir.path(), 5);
    const auto shot = dir.path() / "board.png";
    // 300 frames of 1/60 s: the level's title has faded from over the pictures.
    const std::string command = SECONDLOOK_BINARY
                                " --headless --level 1 --size 540x960 "
                                "--frames 300 --data-dir '" +
                                dir.path().string() + "' --screenshot '" + shot.string() +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(testing_support::WaitForExit(testing_support::StartCommand(command)), 0);
    const auto screen = ReadPicture(shot);
    ASSERT_TRUE(screen);

    const std::filesystem::path levels = std::filesystem::path(SECONDLOOK_ASSETS_DIR) / "Levels";
    const auto photo = ReadPicture(levels / "jpg/01.jpg");
    const auto overlay = ReadPicture(levels / "png/01.png");
    ASSERT_TRUE(photo && overlay);
    ASSERT_EQ(overlay->width(), photo->width());
    ASSERT_EQ(overlay->height(), photo->height());

    // The screen's width, whole pixels high: as the board sizes its pictures.
    const engine::Vec2i size{540, 540 * photo->height() / photo->width()};
    const auto upper = photo->Shrunk(size);
    const auto lower = Changed(*photo, *overlay)->Shrunk(size);

    const auto [upperTop, upperMean] = Place(*screen, *upper);
    const auto [lowerTop, lowerMean] = Place(*screen, *lower);
    ASSERT_LT(upperMean, 1.0) << "the photograph is not on the screen";
    ASSERT_LT(lowerMean, 1.0) << "the changed picture is not on the screen";
    EXPECT_GE(lowerTop, upperTop + size.y);
    EXPECT_LE(LargestDifference(*screen, *upper, upperTop), 2);
    EXPECT_LE(LargestDifference(*screen, *lower, lowerTop), 2);
}

}  // namespace
