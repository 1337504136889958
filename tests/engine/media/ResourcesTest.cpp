/*
 * Checks how resources are found by name under a list of root folders and loaded as text, bytes,
 * textures or sprites. The fixture writes small files into two temporary roots and points a
 * ResourceStore at them; the tests then ask by name, at once or through an async request that they
 * poll. Sprites are shared objects, so their tests compare pointers as well as sizes, and change
 * the sprite scale to see a sprite already handed out get a new texture. The last two tests go
 * through a whole engine, which sets the scale from its screen and serves the static Resources
 * calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/io/Files.h"
#include "engine/media/Resources.h"
#include "engine/media/Texture.h"
#include "engine/runtime/EngineConfig.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Bytes;
using engine::ResourceStore;

// A failed ASSERT leaves only this function: the test is marked as failed, but its caller runs on.
void Put(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(engine::files::WriteAtomically(file, content));
}

// Two roots as the game has them: hand-made assets first, generated ones second.
struct ResourcesTest : ::testing::Test {
    // The order of these members matters: the paths are built from base and the store from the
    // paths, and the store is destroyed before the folder it reads.
    testing_support::TempDir base;
    const fs::path handMade = base.path() / "assets", generated = base.path() / "generated";
    ResourceStore store{{handMade, generated}};

    // Level 1 is in both roots with different content, so a lookup in the wrong order shows up as
    // "shadowed".
    void SetUp() override {
        Put(handMade / "Levels/json/01.json", R"({"level":1})");
        Put(generated / "Levels/json/01.json", "shadowed");
        Put(generated / "Levels/json/02.json", R"({"level":2})");
        Put(generated / "Texts/credits.txt", "made by us");
        Put(handMade / "Sounds/tap.wav", "RIFF");
        Put(handMade / "Notes/README", "exact name");
        Put(handMade / "Notes/README.txt", "with extension");
    }
};

TEST_F(ResourcesTest, NamesWithoutExtensionAreFoundInRootOrder) {
    const struct {
        const char* name;
        std::optional<std::string> text;
    } cases[] = {
        {"Levels/json/01", R"({"level":1})"},  // the first root wins
        {"Levels/json/02", R"({"level":2})"},  // only in the second root
        {"Texts/credits", "made by us"},
        {"Sounds/tap", "RIFF"},
        {"Notes/README", "exact name"},  // an exact file name before the extensions
        {"Levels/json/01.json", R"({"level":1})"},
        {"Levels/json/03", std::nullopt},
        {"Levels/json", std::nullopt},  // a folder is not a resource
        {"", std::nullopt},
        {"../outside", std::nullopt},
        {"/etc/hostname", std::nullopt},
    };
    // Find and LoadText must agree: a name without text must not give a path either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.LoadText(c.name), c.text);
        EXPECT_EQ(store.Find(c.name).has_value(), c.text.has_value());
    }
    EXPECT_EQ(store.Find("Levels/json/02"), generated / "Levels/json/02.json");
}

TEST_F(ResourcesTest, NamesCannotEscapeTheRoots) {
    // The file exists and would match with its extension added, so a refusal below is due to the
    // way out of the roots, not to a missing file.
    Put(base.path() / "secret.txt", "outside the roots");
    for (const char* escape : {"../secret", "Levels/../../secret", "../assets/../secret"}) {
        SCOPED_TRACE(escape);
        EXPECT_FALSE(store.Find(escape));
        EXPECT_FALSE(store.LoadText(escape));
    }
    EXPECT_EQ(store.LoadText("Levels/../Texts/credits"), "made by us");  // stays inside
}

TEST_F(ResourcesTest, AnAsyncLoadGivesTheSameBytes) {
    // The pattern repeats only every 256 bytes, as 13 is odd, so most misplaced or missing pieces
    // would show.
    Bytes big(300 * 1000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 13);
    fs::create_directories(generated / "Thumbs_256");
    ASSERT_TRUE(engine::files::WriteAtomically(generated / "Thumbs_256/05.jpg", big));

    (void)store.LoadAsync("Levels/json/01");  // dropped at once: read all the same, then freed
    auto request = store.LoadAsync("Thumbs_256/05");
    // A missing file must finish too, with an empty result; otherwise the wait below would never
    // end.
    auto missing = store.LoadAsync("Thumbs_256/99");
    while (!request.IsDone() || !missing.IsDone()) std::this_thread::yield();  // by a worker
    const std::optional<Bytes> read = request.Get();
    EXPECT_EQ(read, big);
    EXPECT_EQ(read, store.LoadBytes("Thumbs_256/05"));
    EXPECT_FALSE(missing.Get());
}

TEST_F(ResourcesTest, SpritesAreDecodedOnceAndShared) {
    engine::Texture picture(3, 2);
    fs::create_directories(handMade / "Sprites");
    ASSERT_TRUE(
        engine::files::WriteAtomically(handMade / "Sprites/heart.png", picture.EncodePng()));
    Put(handMade / "Sprites/broken.png", "not a png");

    const auto heart = store.LoadSprite("Sprites/heart");
    ASSERT_TRUE(heart);
    ASSERT_TRUE(heart->texture);
    EXPECT_EQ(heart->texture->width(), 3);
    EXPECT_EQ(heart->texture->height(), 2);
    // Compares pointers: the second load must give the same object, not an equal one.
    EXPECT_EQ(store.LoadSprite("Sprites/heart"), heart);
    EXPECT_NE(store.LoadTexture("Sprites/heart"), heart->texture);  // textures are not cached
    EXPECT_FALSE(store.LoadSprite("Sprites/broken"));
    EXPECT_FALSE(store.LoadSprite("Sprites/missing"));
}

// A sprite made for a larger screen is decoded at the size this one shows it; its rectangle
// and borders keep counting the file's pixels, and a larger scale decodes it again in place.
TEST_F(ResourcesTest, SpritesAreDecodedAtTheSpriteScaleAndAgainWhenItGrows) {
    engine::Texture picture(64, 32);
    // Red (channel 0) in the left 32 columns, blue (channel 2) in the right 32.
    for (int i = 0; i < 64 * 32; ++i) picture.pixels()[i * 4 + (i % 64 < 32 ? 0 : 2)] = 255;
    for (int i = 0; i < 64 * 32; ++i) picture.pixels()[i * 4 + 3] = 255;
    fs::create_directories(handMade / "Sprites");
    ASSERT_TRUE(engine::files::WriteAtomically(handMade / "Sprites/bar.png", picture.EncodePng()));

    // 64 x 32 at 0.375 gives the 24 x 12 checked below.
    store.SetSpriteScale(0.375f);
    const auto bar = store.LoadSprite("Sprites/bar");
    ASSERT_TRUE(bar);
    bar->border = {10, 0, 10, 0};  // as a screen sets it, in the file's pixels
    EXPECT_EQ(bar->texture->width(), 24);
    EXPECT_EQ(bar->texture->height(), 12);
    // The rectangle stays at 64 file pixels; times 0.375 texels each that is 24, the whole
    // texture, hence a UV width of 1.
    EXPECT_EQ(bar->rect.width, 64);
    EXPECT_FLOAT_EQ(bar->texelsPerPixel.x, 0.375f);
    EXPECT_FLOAT_EQ(bar->TextureUv().width, 1);
    // Columns 2 and 21 lie well away from the colour change at column 12, where shrinking could
    // mix the two.
    EXPECT_GT(bar->texture->GetPixel(2, 6).r, 0.9f);
    EXPECT_GT(bar->texture->GetPixel(21, 6).b, 0.9f);

    const auto first = bar->texture;
    store.SetSpriteScale(0.3f);
    EXPECT_EQ(bar->texture, first) << "what is shown is never shrunk";
    // 0.6 becomes 0.625, and 64 * 0.625 = 40.
    store.SetSpriteScale(0.6f);  // up to the next eighth
    // The same sprite has taken a new texture, so whoever holds it sees the sharper picture and
    // keeps the border they set.
    EXPECT_EQ(store.LoadSprite("Sprites/bar"), bar);
    EXPECT_EQ(bar->texture->width(), 40);
    EXPECT_FLOAT_EQ(bar->border.left, 10);
    // A scale above 1 stops at the file's own 64 pixels.
    store.SetSpriteScale(3);
    EXPECT_EQ(bar->texture->width(), 64);
}

// The engine keeps the sprite scale at what its screen needs as the screen changes size.
TEST(ResourcesFacadeTest, TheEnginesSpritesFollowItsScreen) {
    testing_support::TempDir data;
    engine::HeadlessBackend backend({540, 960});
    engine::Engine e(backend, {data.path(), {}, 1, /*spriteTexelsPerUnit=*/2.56f});
    // A screen 960 pixels high shows 0.96 pixels per unit, and 0.96 / 2.56 = 0.375; at 1920 it is
    // 1.92 / 2.56 = 0.75.
    EXPECT_FLOAT_EQ(e.resources().spriteScale(), 0.375f);
    backend.SetScreenSize({1080, 1920});
    // The new size is checked only after a frame has run.
    e.RunFrame();
    EXPECT_FLOAT_EQ(e.resources().spriteScale(), 0.75f);
}

TEST(ResourcesFacadeTest, ReadsTheEnginesRoots) {
    testing_support::TempDir assets;
    Put(assets.path() / "Levels/json/07.json", "{}");
    // Made before the static calls below, which name no engine and read from the root given here.
    testing_support::HeadlessEngine h({540, 960}, {assets.path()});
    EXPECT_EQ(engine::Resources::LoadText("Levels/json/07"), "{}");
    EXPECT_FALSE(engine::Resources::LoadBytes("Levels/json/08"));
    EXPECT_EQ(engine::Resources::LoadAsync("Levels/json/07").Get(), Bytes({'{', '}'}));
}

}  // namespace
