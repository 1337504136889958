/*
 * Checks how engine::Localization picks a language and looks up texts, falling back to English and
 * then to the text's own name. The fixture writes small JSON tables to a temporary folder and
 * starts a headless engine on it. The chosen language is static state, so it is reset before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/locale/Localization.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::Localization;

// Text tables written by the test into an asset folder of its own.
class LocalizationTest : public ::testing::Test {
protected:
    // Returns the folder it was given, so that the call can sit in the initialiser of `headless`
    // and the files exist before the engine is built.
    static testing_support::TempDir& WriteAssets(testing_support::TempDir& dir) {
        std::filesystem::create_directories(dir.path() / "Texts");
        auto write = [&](const char* name, const char* text) {
            EXPECT_TRUE(engine::files::WriteAtomically(dir.path() / "Texts" / name, text));
        };
        write("languages.json", R"(["en", "fr", "xx"])");
        write("en.json", R"({"play": "Play", "level": "Level []", "only_en": "English"})");
        write("fr.json", R"({"play": "Jouer", "level": "Niveau []", "odd": 3})");
        return dir;  // "xx" is listed but has no table
    }
    void SetUp() override { Localization::Reset(); }
    void TearDown() override { Localization::Reset(); }

    // Must stay declared before `headless`, whose initialiser uses it; it is also destroyed after
    // the engine.
    testing_support::TempDir assets;
    testing_support::HeadlessEngine headless{{540, 960}, {WriteAssets(assets).path()}};
};

TEST_F(LocalizationTest, EnglishUntilAnotherLanguageIsChosen) {
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_EQ(Localization::Get("play"), "Play");
    EXPECT_EQ(Localization::AvailableLanguages(), (std::vector<std::string>{"en", "fr", "xx"}));
}

// "only_en" is missing from the French table and comes from English. "odd" is there, but as a
// number, which does not count as a text.
TEST_F(LocalizationTest, TheCurrentLanguageFallsBackToEnglishTextByText) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("fr"));
    EXPECT_EQ(Localization::Get("play"), "Jouer");
    EXPECT_EQ(Localization::Get("only_en"), "English");
    EXPECT_EQ(Localization::Get("odd"), "odd");  // not a text anywhere: its name shows
    EXPECT_EQ(Localization::Get("missing"), "missing");
    const engine::LocalizedString level{"level"};
    EXPECT_EQ(level.text(), "Niveau []");
    EXPECT_EQ(std::string(level), "Niveau []");
}

TEST_F(LocalizationTest, ALanguageWithoutATableEntryOrListingCannotBeChosen) {
    EXPECT_FALSE(Localization::SetCurrentLanguage("de"));
    // A refused choice leaves the current language as it was.
    EXPECT_FALSE(Localization::SetCurrentLanguage(""));
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    ASSERT_TRUE(Localization::SetCurrentLanguage("xx"));  // listed: every text from English
    EXPECT_EQ(Localization::Get("play"), "Play");
}

}  // namespace
