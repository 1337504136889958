// The phone's built-in resources unpacked from the package into internal storage: here the
// "package" is a folder SDL reads from, as it reads the APK's assets on the phone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/android/AssetUnpacker.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::android::UnpackAssets;

// An output stream makes no folders, so the parents come first. An existing file is replaced,
// which lets tests rewrite the index, and the temporary stream closes at the end of the statement,
// so the bytes are on disk before the next call.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AssetUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write(package() / "Levels/json/01.json", R"({"diffs":[]})");
        // The length is given because the text starts with a NUL; without it the string would be
        // empty.
        Write(package() / "Fonts/Font.ttf", std::string("\0\1\2\3", 4));
        // Each index line is a size in bytes, a space and a path: {"diffs":[]} is 12 bytes long.
        Write(package() / "assets.index", "12 Levels/json/01.json\n4 Fonts/Font.ttf\n");
    }
    fs::path package() const { return dir.path() / "package"; }
    fs::path storage() const { return dir.path() / "files"; }
    std::optional<fs::path> Unpack(std::string_view version) {
        return UnpackAssets(package().string(), storage(), version,
                            [this](const std::string& p) { problems.push_back(p); });
    }

    testing_support::TempDir dir;
    std::vector<std::string> problems;
};

TEST_F(AssetUnpackerTest, EveryListedFileArrivesWithItsBytesInTheVersionsFolder) {
    const auto root = Unpack("0.1.0-1");
    ASSERT_TRUE(root);
    EXPECT_EQ(*root, storage() / "assets-0.1.0-1");
    EXPECT_EQ(Read(*root / "Levels/json/01.json"), R"({"diffs":[]})");
    EXPECT_EQ(Read(*root / "Fonts/Font.ttf"), std::string("\0\1\2\3", 4));
    EXPECT_TRUE(problems.empty());
}

TEST_F(AssetUnpackerTest, TheSameVersionIsUnpackedOnceAndANewOneReplacesIt) {
    ASSERT_TRUE(Unpack("0.1.0-1"));
    fs::remove_all(package() / "Levels");  // not read again
    // With the level gone from the package, a second unpacking would fail on the index line that
    // still lists it. Success therefore shows that the existing folder was used.
    EXPECT_EQ(Unpack("0.1.0-1"), storage() / "assets-0.1.0-1");

    Write(package() / "Levels/json/01.json", R"({"diffs":[1]})");
    Write(package() / "assets.index", "13 Levels/json/01.json\n4 Fonts/Font.ttf\n");
    const auto next = Unpack("0.2.0-2");
    ASSERT_TRUE(next);
    EXPECT_EQ(Read(*next / "Levels/json/01.json"), R"({"diffs":[1]})");
    // The folder of the previous version is gone once the new one is in place, so storage holds
    // one set of assets.
    EXPECT_FALSE(fs::exists(storage() / "assets-0.1.0-1"));
}

TEST_F(AssetUnpackerTest, APackageThatCannotBeUnpackedInFullGivesNoFolder) {
    struct Row {
        const char* name;
        const char* index;
    };
    // Each row breaks one rule of the index. The first claims 99 bytes for a file that has 12.
    const Row rows[] = {
        {"a file cut short", "99 Levels/json/01.json\n"},
        {"a file missing", "4 Levels/json/02.json\n"},
        {"a path leaving the folder", "4 ../Fonts/Font.ttf\n"},
        {"an absolute path", "4 /etc/passwd\n"},
        {"a line that is not size and path", "Levels/json/01.json\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        problems.clear();
        Write(package() / "assets.index", row.index);
        EXPECT_FALSE(Unpack("0.1.0-1"));
        EXPECT_EQ(problems.size(), 1u);
        // All rows use the same version, so a half-filled folder left by one of them would pass
        // for a finished one at the next start.
        EXPECT_FALSE(fs::exists(storage() / "assets-0.1.0-1"));
    }
    // Once the package is whole again, the next start unpacks it.
    Write(package() / "assets.index", "12 Levels/json/01.json\n");
    EXPECT_TRUE(Unpack("0.1.0-1"));
}

}  // namespace
