/*
 * Checks that DataFolder keeps relative paths under one root directory and reads, writes and
 * deletes beneath it. The fixture roots the folder in a TempDir, and several results are also
 * checked straight on the file system, so a mistake shared by a write and its read would still
 * show. The last two tests do without the fixture: one derives the default location from
 * environment variables, the other uses the running engine's folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

struct DataFolderTest : ::testing::Test {
    // Must stay before folder, whose initializer takes its path. It is also destroyed after
    // folder.
    testing_support::TempDir dir;
    DataFolder folder{dir.path()};
};

TEST_F(DataFolderTest, PathsThatLeaveTheFolderAreRefused) {
    const fs::path outside = dir.path().parent_path() / "outside.txt";
    // The ways out differ: a leading "..", one behind a folder name, absolute paths, and a sum
    // that ends above the root, as "a/b/../../.." goes down two and up three.
    for (const char* escape : {"../outside.txt", "jsons/../../outside.txt", "/etc/passwd", "..",
                               "a/b/../../..", "//tmp/x"}) {
        SCOPED_TRACE(escape);
        EXPECT_FALSE(folder.Resolve(escape));
        EXPECT_FALSE(folder.Exists(escape));
        EXPECT_FALSE(folder.ReadBytes(escape));
        EXPECT_FALSE(folder.WriteText(escape, "escaped"));
        EXPECT_FALSE(folder.Delete(escape));
        EXPECT_FALSE(folder.CreateDirectory(escape));
    }
    // Two of the paths above lead to this very file, so it would exist had a write got through.
    EXPECT_FALSE(fs::exists(outside));
    // The explicit length keeps the NUL inside the view, where a plain literal would end at "a".
    // System calls end a path at the NUL and would act on a different name from the one checked.
    EXPECT_FALSE(folder.Resolve(std::string_view("a\0b", 3)));
}

TEST_F(DataFolderTest, PathsInsideTheFolderResolveUnderIt) {
    // None of these folders exists yet, so the dots must be resolved from the text alone:
    // "thumbs/../pngs/7.png" becomes "pngs/7.png". The empty path is the root itself.
    const struct {
        const char* relative;
        fs::path expected;
    } cases[] = {
        {"jsons/5.json", dir.path() / "jsons/5.json"},
        {"./daily.jpg", dir.path() / "daily.jpg"},
        {"thumbs/../pngs/7.png", dir.path() / "pngs/7.png"},
        {"", dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(folder.Resolve(c.relative), c.expected);
    }
}

TEST_F(DataFolderTest, WritesCreateTheirFoldersAndReadBack) {
    // The zero byte in the middle would cut the data short if it were handled as a C string on the
    // way out or back.
    const engine::Bytes picture = {0xff, 0xd8, 0x00, 0x01, 0xff, 0xd9};
    ASSERT_TRUE(folder.WriteBytes("jpgs/142.jpg", picture));
    ASSERT_TRUE(folder.WriteText("deep/er/still/5.json", "{\"diffs\":[]}"));

    EXPECT_TRUE(fs::is_directory(dir.path() / "deep/er/still"));
    EXPECT_EQ(folder.ReadBytes("jpgs/142.jpg"), picture);
    EXPECT_EQ(folder.ReadText("deep/er/still/5.json"), "{\"diffs\":[]}");
    // Reads around DataFolder to show that the bytes lie at the expected place on disk.
    EXPECT_EQ(engine::files::ReadBytes(dir.path() / "jpgs/142.jpg"), picture);

    // A rewrite replaces the file whole and leaves nothing beside it.
    ASSERT_TRUE(folder.WriteText("jpgs/142.jpg", "new"));
    EXPECT_EQ(folder.ReadText("jpgs/142.jpg"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "jpgs"), {}), 1);
}

TEST_F(DataFolderTest, ExistsDeleteAndCreateDirectory) {
    EXPECT_TRUE(folder.Exists(""));
    EXPECT_FALSE(folder.Exists("thumbs"));
    ASSERT_TRUE(folder.CreateDirectory("thumbs"));
    EXPECT_TRUE(folder.CreateDirectory("thumbs"));  // already there
    EXPECT_TRUE(fs::is_directory(dir.path() / "thumbs"));

    ASSERT_TRUE(folder.WriteText("thumbs/3.jpg", "x"));
    EXPECT_FALSE(folder.Delete("thumbs"));  // not empty
    EXPECT_TRUE(folder.Delete("thumbs/3.jpg"));
    EXPECT_FALSE(folder.Exists("thumbs/3.jpg"));
    EXPECT_TRUE(folder.Delete("thumbs/3.jpg"));  // already gone
    EXPECT_FALSE(folder.Delete(""));             // never the folder itself
    EXPECT_FALSE(folder.ReadText("thumbs/3.jpg"));
    EXPECT_FALSE(folder.ReadText("thumbs"));  // a folder is not a file
}

// A FIFO put where a level's file belongs has no writer: opening it to read would wait for
// one, and the game would hang before its first frame.
TEST_F(DataFolderTest, AFifoOrAFolderInPlaceOfAFileReadsAsMissingAtOnce) {
    ASSERT_TRUE(folder.CreateDirectory("jsons"));
    ASSERT_EQ(::mkfifo((dir.path() / "jsons/21.json").c_str(), 0600), 0);
    // A folder can be opened for reading on POSIX systems, so a successful open alone does not
    // prove that a file is there.
    ASSERT_TRUE(folder.CreateDirectory("jsons/22.json"));
    EXPECT_FALSE(folder.ReadBytes("jsons/21.json"));
    EXPECT_FALSE(folder.ReadText("jsons/21.json"));
    EXPECT_FALSE(folder.ReadBytes("jsons/22.json"));
}

TEST_F(DataFolderTest, AWriteIntoAFileAsFolderFails) {
    // A file now holds the name that the next write needs for its folder. That write must fail and
    // leave this content as it was.
    ASSERT_TRUE(folder.WriteText("jsons", "a file, not a folder"));
    EXPECT_FALSE(folder.WriteText("jsons/5.json", "{}"));
    EXPECT_EQ(folder.ReadText("jsons"), "a file, not a folder");
}

TEST(DataFolderDefaultTest, FollowsXdgDataHomeThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied now because setenv may invalidate what getenv returned. The pointers are later only
    // tested for null, to tell an unset variable from an empty one.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // EXPECT rather than ASSERT: an early return would skip the restoring below and leave the
    // changed variables to later tests in this process.
    EXPECT_EQ(DataFolder::DefaultPath("secondlook"), "/data/xdg/secondlook");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The XDG rules have relative values ignored, so this gives the same path as an unset
    // variable.
    EXPECT_EQ(DataFolder::DefaultPath("secondlook"), "/home/player/.local/share/secondlook");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::DefaultPath("secondlook"), "/home/player/.local/share/secondlook");

    auto restore = [](const char* name, const char* saved, const std::string& value) {
        if (saved)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("XDG_DATA_HOME", savedXdg, xdg);
    restore("HOME", savedHome, home);
}

TEST(DataFolderCurrentTest, IsTheEnginesFolder) {
    testing_support::HeadlessEngine h;
    EXPECT_EQ(DataFolder::Current().root(), h.dataDir.path());
    EXPECT_TRUE(DataFolder::Current().WriteText("jsons/1.json", "{}"));
    EXPECT_TRUE(fs::exists(h.dataDir.path() / "jsons/1.json"));
}

}  // namespace
