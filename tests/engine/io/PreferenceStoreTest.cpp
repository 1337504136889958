/*
 * Exercises a preference store kept as a JSON file, using real files in a temporary directory, and
 * the static facade that reaches the engine's own store. The tests change values through a store
 * and flush it, then judge the outcome by parsing the file directly or by opening another store on
 * the same path, so a value still in memory cannot pass for one on disk. Trouble is made on the
 * real file system: damaged content, unusable folders and a disk that runs full. The dirty flag
 * links a change to a write: it rises with a real change, survives a failed flush and falls after
 * a successful one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using nlohmann::json;

struct PreferenceStoreTest : ::testing::Test {
    testing_support::TempDir dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path file = dir.path() / "prefs.json";

    // Goes past the store, straight to the disk. The result of ReadText is dereferenced unchecked,
    // so call this only once the file exists; the tests assert a successful Flush first.
    json ReadFile() const { return json::parse(*engine::files::ReadText(file)); }
};

TEST_F(PreferenceStoreTest, ValuesRoundTripThroughTheFileWithTheirJsonTypes) {
    {
        PreferenceStore store(file);
        store.SetInt("maxlevel", 42);
        store.SetInt("negative", -7);
        store.SetFloat("volume", 0.1f);
        // A whole number is the risky float: written as 2 instead of 2.0 it would parse back as an
        // integer, and GetFloat answers an integer with the fallback.
        store.SetFloat("whole", 2.0f);
        store.SetString("playerdata", R"({"hints":5})");
        store.SetString("unicode", "Ünïcödé 日本");
        store.SetString("empty", "");
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.dirty());
    }

    const json stored = ReadFile();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.size(), 7u);
    EXPECT_TRUE(stored["maxlevel"].is_number_integer());
    EXPECT_EQ(stored["maxlevel"].get<int>(), 42);
    EXPECT_TRUE(stored["volume"].is_number_float());
    EXPECT_EQ(stored["volume"].get<double>(), 0.1);  // written as 0.1, not 0.100000001
    EXPECT_TRUE(stored["whole"].is_number_float());
    // Text that is itself JSON has to stay a string in the file and not become a nested object, or
    // GetString would no longer find it.
    EXPECT_EQ(stored["playerdata"], R"({"hints":5})");

    PreferenceStore reloaded(file);
    EXPECT_FALSE(reloaded.dirty());
    EXPECT_EQ(reloaded.GetInt("maxlevel"), 42);
    EXPECT_EQ(reloaded.GetInt("negative"), -7);
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("whole"), 2.0f);
    EXPECT_EQ(reloaded.GetString("playerdata"), R"({"hints":5})");
    EXPECT_EQ(reloaded.GetString("unicode"), "Ünïcödé 日本");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    // An empty string is a stored value, so the fallback must not take its place.
    EXPECT_EQ(reloaded.GetString("empty", "fallback"), "");
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesReadAsTheFallback) {
    PreferenceStore store(file);
    store.SetInt("int", 3);
    store.SetFloat("float", 1.5f);
    store.SetString("string", "7");

    // There is no conversion between types, and the fallbacks are chosen to show it: truncating
    // 1.5 would give 1, parsing "7" would give 7 and widening 3 would give 3.0, none of which
    // equals 9 or 9.5.
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetInt("float", 9), 9);
    EXPECT_EQ(store.GetInt("string", 9), 9);
    EXPECT_EQ(store.GetFloat("int", 9.5f), 9.5f);
    EXPECT_EQ(store.GetFloat("string", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("int", "x"), "x");
    EXPECT_EQ(store.GetString("float", "x"), "x");
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeTheStoreDirty) {
    PreferenceStore store(file);
    store.SetInt("gdprconsent", 1);
    ASSERT_TRUE(store.Flush());

    // Setting an equal value and deleting an absent key must both leave the flag down, or the file
    // would be rewritten for nothing.
    store.SetInt("gdprconsent", 1);
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.dirty());

    store.SetString("gdprconsent", "1");  // same key, another type
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.Flush());

    store.DeleteKey("gdprconsent");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.Flush());
    // Deleting the last key leaves a file with an empty object in it, not a missing file.
    EXPECT_EQ(ReadFile(), json::object());
    EXPECT_FALSE(PreferenceStore(file).HasKey("gdprconsent"));
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Only the array is valid JSON, and it fails for not being an object. The binary content
    // passes its length because a string built from the literal alone would stop at the leading
    // zero byte and repeat the empty case.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"cut short", R"({"playerdata":"{\"hints\":5)"},
        {"not an object", "[1,2,3]"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a bare folder: with an earlier `.unreadable` file still there, the next
        // one would be moved to a numbered name and the check below would miss it.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        ASSERT_TRUE(engine::files::WriteAtomically(file, c.content));

        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("playerdata"));
        // Opening the store is enough to move the bad file; no flush has happened yet.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(engine::files::ReadText(dir.path() / "prefs.json.unreadable"), c.content);

        store.SetInt("hints", 5);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(ReadFile(), json({{"hints", 5}}));
    }
}

TEST_F(PreferenceStoreTest, ASecondUnreadableFileDoesNotReplaceTheFirst) {
    // Neither text is JSON, so just constructing a store on it triggers the move. The first keeps
    // the plain suffix and the second gets ".2".
    ASSERT_TRUE(engine::files::WriteAtomically(file, std::string_view("first {")));
    { PreferenceStore first(file); }
    ASSERT_TRUE(engine::files::WriteAtomically(file, std::string_view("second {")));
    { PreferenceStore second(file); }
    EXPECT_EQ(engine::files::ReadText(dir.path() / "prefs.json.unreadable"), "first {");
    EXPECT_EQ(engine::files::ReadText(dir.path() / "prefs.json.unreadable.2"), "second {");
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheStoreDirtyAndIsRetried) {
    // breakFolder runs before the store is opened, mendFolder between the failed flush and the one
    // that must succeed.
    struct Case {
        const char* name;
        bool needsNonRoot;
        std::function<void(const fs::path&folder)> breakFolder, mendFolder;
    };
    const Case cases[] = {
        {"the folder is a file", false,
         [](const fs::path& f) {
             ASSERT_TRUE(engine::files::WriteAtomically(f, std::string_view("x")));
         },
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
        {"the folder is read-only", true,
         [](const fs::path& f) {
             fs::create_directory(f);
             // Read and execute without write: the folder can be entered and listed, but no file
             // can be created in it.
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const fs::path& f) { fs::permissions(f, fs::perms::owner_all); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As root a read-only folder is still writable, so that case proves nothing.
        if (c.needsNonRoot && ::geteuid() == 0) continue;
        // One folder for each case, so what the first leaves behind cannot affect the second.
        const fs::path folder = dir.path() / c.name;
        c.breakFolder(folder);

        PreferenceStore store(folder / "prefs.json");
        store.SetString("cachequeue", R"({"ids":[42,43]})");
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(store.GetString("cachequeue"), R"({"ids":[42,43]})");

        c.mendFolder(folder);
        // No value was set in between, so the dirty flag alone must carry the change to this
        // second attempt.
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(PreferenceStore(folder / "prefs.json").GetString("cachequeue"),
                  R"({"ids":[42,43]})");
    }
}

TEST_F(PreferenceStoreTest, AFullDiskKeepsTheLastGoodFileAndRetriesOnABackoffNotEveryFrame) {
    PreferenceStore store(file);
    store.SetString("playerdata", "won 20");
    ASSERT_TRUE(store.FlushWhenDue(0));
    const std::string good = *engine::files::ReadText(file);

    // The bound is 64 bytes above the good file's size, far too little for the value of more than
    // 4096 characters set next.
    testing_support::FullDisk full(good.size() + 64);
    store.SetString("playerdata", "won 21 " + std::string(4096, '*'));
    EXPECT_FALSE(store.FlushWhenDue(1));
    EXPECT_TRUE(store.failing());
    EXPECT_EQ(engine::files::ReadText(file), good);
    EXPECT_EQ(store.failedWrites(), 1);
    // A minute of frames: tried again after 2 seconds, then 4, 8 and 16 more, not each frame.
    for (int frame = 1; frame <= 60 * 60; ++frame) store.FlushWhenDue(1 + frame / 60.0);
    EXPECT_EQ(store.failedWrites(), 5);  // at 1, 3, 7, 15 and 31 s
    EXPECT_EQ(engine::files::ReadText(file), good);
    EXPECT_EQ(store.GetString("playerdata"), "won 21 " + std::string(4096, '*'));

    full.Free();
    // The waits double: after the failure at 31 s the next is 32 s, so the retry falls at 63 s.
    // The loop ended at 61 s, and 62 s is still one second early.
    EXPECT_FALSE(store.FlushWhenDue(62));  // space is back, but the retry is not due
    EXPECT_EQ(engine::files::ReadText(file), good);
    // Both calls get the same time, so it is the request and not the clock that makes the retry
    // due.
    store.RetryAtOnce(62);  // the app pauses
    EXPECT_TRUE(store.FlushWhenDue(62));
    EXPECT_FALSE(store.failing());
    EXPECT_EQ(PreferenceStore(file).GetString("playerdata"), "won 21 " + std::string(4096, '*'));
    // The failed attempts must not have pushed the good version out: it becomes the previous file
    // when the new one finally lands.
    EXPECT_EQ(engine::files::ReadText(store.previousFile()), good);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsRestoredFromThePreviousVersion) {
    {
        PreferenceStore store(file);
        // Two flushes are needed: the second one turns "won 20" into the previous version.
        store.SetString("playerdata", "won 20");
        ASSERT_TRUE(store.Flush());
        store.SetString("playerdata", "won 21");
        ASSERT_TRUE(store.Flush());
    }
    std::string text = *engine::files::ReadText(file);
    text[text.find('{')] ^= 0x04;  // one flipped bit: "{" becomes "\x7f"
    ASSERT_TRUE(engine::files::WriteAtomically(file, text));

    PreferenceStore restored(file);
    // The newest value is lost with the damaged file; the store falls back by one version instead
    // of starting empty.
    EXPECT_EQ(restored.GetString("playerdata"), "won 20");
    EXPECT_EQ(engine::files::ReadText(dir.path() / "prefs.json.unreadable"), text);
    EXPECT_TRUE(restored.dirty());  // written back whole at the next flush
    ASSERT_TRUE(restored.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("playerdata"), "won 20");
}

TEST_F(PreferenceStoreTest, AStringPastTheLimitIsRefusedAndTheKeyKeepsItsValue) {
    PreferenceStore store(file);
    store.SetString("dailylevel", "{}");
    // The limit is inclusive: one byte more is refused and the old value stays, while exactly the
    // limit is accepted below.
    store.SetString("dailylevel", std::string(PreferenceStore::kMostStringBytes + 1, 'j'));
    EXPECT_EQ(store.GetString("dailylevel"), "{}");
    store.SetString("dailylevel", std::string(PreferenceStore::kMostStringBytes, 'j'));
    EXPECT_EQ(store.GetString("dailylevel").size(), PreferenceStore::kMostStringBytes);
}

TEST(PreferencesTest, TheFacadeUsesTheEngineStoreWhichTheFrameEndWrites) {
    testing_support::HeadlessEngine h;
    engine::Preferences::SetInt("nosound", 1);
    engine::Preferences::SetString("dailylevel", "{}");
    EXPECT_EQ(engine::Preferences::GetInt("nosound"), 1);
    EXPECT_TRUE(engine::Preferences::HasKey("dailylevel"));
    // Set through the static facade, seen on the engine's own store: both are the same data.
    EXPECT_TRUE(h.engine.preferences().dirty());

    // Nothing here calls Flush, so the file checked below can only come from the frame.
    h.engine.RunFrame();
    EXPECT_FALSE(h.engine.preferences().dirty());
    const fs::path file = h.dataDir.path() / "prefs.json";
    EXPECT_EQ(json::parse(*engine::files::ReadText(file)),
              json({{"nosound", 1}, {"dailylevel", "{}"}}));
}

}  // namespace
