// The two pictures as the real game binary draws them on a phone-sized screen: the upper one
// the photograph, the lower one the changed picture, each shrunk alike from one picture of
// full size, so that nothing but the changes tells them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Where `picture` lies on the screen: its top row, and its left column (at or left of the
// screen's edge, a picture wider than the screen passing both sides), found where a sparse
// grid of its pixels on the screen differs least; the grid's mean difference there.
struct Placed {
    int top = -1, left = 0;
    double mean = std::numeric_limits<double>::max();
};

Placed Place(const engine::Texture& screen, const engine::Texture& picture) {
    Placed best;
    for (int left = std::min(0, screen.width() - picture.width()); left <= 0; ++left)
        for (int top = 0; top + picture.height() <= screen.height(); ++top) {
            long sum = 0, count = 0;
            for (int y = 0; y < picture.height(); y += 9)
                for (int x = -left; x < picture.width() && x + left < screen.width();
                     x += 9, ++count)
                    for (int c = 0; c < 3; ++c)
                        sum += std::abs(Channel(screen, x + left, top + y, c) -
                                        Channel(picture, x, y, c));
            const double mean = static_cast<double>(sum) / static_cast<double>(count * 3);
            if (mean < best.mean) best = {top, left, mean};
        }
    return best;
}

// The largest difference of any channel of any pixel of `picture` on the screen from the
// screen's, `picture` placed at `at`.
int LargestDifference(const engine::Texture& screen, const engine::Texture& picture, Placed at) {
    int largest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = -at.left; x < picture.width() && x + at.left < screen.width(); ++x)
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(Channel(screen, x + at.left, at.top + y, c) -
                                                     Channel(picture, x, y, c)));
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

    // As the board sizes its pictures: the height of its area (half the screen over the
    // bar, less the divider) in whole pixels, or the screen's width where that is less.
    const int area = static_cast<int>(((1000 - 190) / 2.0 - 2) * 960 / 1000);
    const int areaWide = static_cast<int>(std::lround(area * 1080.0 / 765.0));
    const engine::Vec2i size = areaWide <= 540
                                   ? engine::Vec2i{areaWide, area}
                                   : engine::Vec2i{540, 540 * photo->height() / photo->width()};
    const auto upper = photo->Shrunk(size);
    const auto lower = Changed(*photo, *overlay)->Shrunk(size);

    const Placed upperAt = Place(*screen, *upper);
    const Placed lowerAt = Place(*screen, *lower);
    ASSERT_LT(upperAt.mean, 1.0) << "the photograph is not on the screen";
    ASSERT_LT(lowerAt.mean, 1.0) << "the changed picture is not on the screen";
    EXPECT_GE(lowerAt.top, upperAt.top + size.y);
    EXPECT_EQ(lowerAt.left, upperAt.left);
    EXPECT_LE(LargestDifference(*screen, *upper, upperAt), 2);
    EXPECT_LE(LargestDifference(*screen, *lower, lowerAt), 2);
}

}  // namespace
