/*
 * Checks the texts of the game against the real language tables: each table is complete and in the
 * order of the entries, the device's locale picks the table, numbers and other texts replace
 * placeholders, and labels receive the results. kEntries lists the manager's members by pointer,
 * so one loop can walk them beside the keys of a table. The fixture launches an engine before each
 * test, and MakeWithDeviceLanguage then sets the locale before it adds the manager, an order the
 * tests rely on. The current language and the manager's instance are shared statics, so a case
 * that needs another language launches afresh.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/media/Resources.h"
#include "game/services/LanguageManager.h"
#include "tests/game/services/ServicesTestFixture.h"

namespace {

using game::LanguageManager;
using Entry = LanguageManager::Entry;

// Every entry of LanguageManager, in declaration order.
constexpr Entry LanguageManager::*kEntries[] = {
    &LanguageManager::cancel,
    &LanguageManager::collect,
    &LanguageManager::continueTxt,
    &LanguageManager::next,
    &LanguageManager::play,
    &LanguageManager::restart,
    &LanguageManager::retry,
    &LanguageManager::ok,
    &LanguageManager::free,
    &LanguageManager::hint_found,
    &LanguageManager::hints_getmore,
    &LanguageManager::life_no_more,
    &LanguageManager::skip,
    &LanguageManager::already_complete_desc,
    &LanguageManager::already_complete_title,
    &LanguageManager::daily,
    &LanguageManager::daily_completed,
    &LanguageManager::library,
    &LanguageManager::menu,
    &LanguageManager::settings,
    &LanguageManager::solved,
    &LanguageManager::unsolved,
    &LanguageManager::level,
    &LanguageManager::privacy,
    &LanguageManager::play_more,
    &LanguageManager::quit_button,
    &LanguageManager::quit_confirm,
    &LanguageManager::quit_title,
    &LanguageManager::rate,
    &LanguageManager::rating_desc,
    &LanguageManager::rating_title,
    &LanguageManager::purchase_error,
    &LanguageManager::rewarded_finish,
    &LanguageManager::rewarded_not_available,
    &LanguageManager::try_again_later,
    &LanguageManager::store_not_available,
    &LanguageManager::purchase_confirm_button,
    &LanguageManager::purchase_confirm_desc,
    &LanguageManager::purchase_confirm_title,
    &LanguageManager::skipLevel,
    &LanguageManager::tuto_hint,
    &LanguageManager::tuto_life,
    &LanguageManager::tuto_step1,
    &LanguageManager::tuto_step2,
    &LanguageManager::tuto_step_zoomed,
    &LanguageManager::tuto_step3,
    &LanguageManager::congratulations,
    &LanguageManager::collect_double,
    &LanguageManager::five_diff,
    &LanguageManager::bonus_level_title,
    &LanguageManager::restoreTxt,
    &LanguageManager::restoredTxt,
    &LanguageManager::hardLevelTxt,
    &LanguageManager::downloading,
    &LanguageManager::purchase_pending,
    &LanguageManager::title_tagline,
    &LanguageManager::page_not_available,
    &LanguageManager::credits,
    &LanguageManager::cannot_save,
    &LanguageManager::level_damaged,
    &LanguageManager::credits_pictures,
    &LanguageManager::credits_pictures_note,
    &LanguageManager::credits_fonts,
    &LanguageManager::credits_music,
    &LanguageManager::credits_made_here,
    &LanguageManager::credits_by,
    &LanguageManager::credits_licence_tap,
};
// The tables are compared with this list by length and by position, so an entry added to the
// manager needs its pointer here, at the same place as in the tables, and a new count.
static_assert(std::size(kEntries) == 67);

class LanguageManagerTest : public services_test::ServicesTest {
protected:
    // Gives back a manager that lives on an engine object named "Texts". The reference belongs to
    // the engine of the latest Launch and is dead after the next one.
    LanguageManager& MakeWithDeviceLanguage(const char* locale) {
        // Set before the component is added, so that the manager starts with this locale in force.
        engine::Culture::SetSystemLanguageOverride(locale);
        return engine().CreateObject("Texts").AddComponent<LanguageManager>();
    }
    // The base class resets the statics first; Launch then makes the engine, without which
    // engine() would dereference an empty optional.
    void SetUp() override {
        ServicesTest::SetUp();
        Launch();
    }
};

TEST_F(LanguageManagerTest, EveryLanguageHasEveryEntryWithItsPlaceholders) {
    const std::vector<std::string> languages = engine::Localization::AvailableLanguages();
    // Vectors compare in order, so a language added, dropped or moved fails here, not only a
    // missing one.
    EXPECT_EQ(languages, (std::vector<std::string>{"en", "fr", "de", "es", "it", "pt", "nl", "pl",
                                                   "ru", "tr", "ja", "ko", "zh"}));
    // Stands on no engine object: it serves only for the table name that each entry carries from
    // its construction.
    const LanguageManager entries;
    for (const std::string& code : languages) {
        const auto text = engine().resources().LoadText("Texts/" + code);
        ASSERT_TRUE(text) << code;
        // An ordered_json keeps the keys in the order of the file; the plain json type would sort
        // them by name and the check of positions below would mean nothing.
        const nlohmann::ordered_json table = nlohmann::ordered_json::parse(*text);
        // Stops the test on a difference, because std::next below would step past the end of a
        // shorter table.
        ASSERT_EQ(table.size(), std::size(kEntries)) << code;  // nothing beyond the entries
        std::size_t position = 0;
        for (auto entry : kEntries) {
            const std::string& name = (entries.*entry).entry;
            // Asks for the language by its code, so all the tables are read without changing the
            // current language.
            const std::string value = engine::Localization::GetIn(code, name);
            EXPECT_FALSE(value.empty()) << code << " " << name;
            // The position moves on once per entry, in step with kEntries: the first key must be
            // that of cancel, the second that of collect, and so on. Two swapped lines in a table
            // fail although both texts are there.
            EXPECT_EQ(std::next(table.begin(), static_cast<long>(position++)).key(), name) << code;
            // These three texts have a number or a name put in place of "[]"; a translation that
            // lost the sign would silently drop it.
            if (name == "level" || name == "skipLevel" || name == "credits_by") {
                EXPECT_NE(value.find("[]"), std::string::npos) << code << " " << name;
            }
            if (name == "bonus_level_title") {
                // Looks for two characters, a backslash and an n, not for a real line break: the
                // sign must still be there after the JSON is parsed.
                EXPECT_NE(value.find("\\n"), std::string::npos) << code;  // a line break sign
            }
        }
    }
}

// Only the language part of the locale counts: "de_AT" finds the German table though no Austrian
// one exists. Swedish, which has no table, and the bare "C" locale both end in English.
TEST_F(LanguageManagerTest, TheDeviceLanguageIsUsedWhenTheTablesHaveIt) {
    const struct {
        const char* locale;
        const char* level12;
        const char* play;
    } cases[] = {
        {"fr_FR.UTF-8", "Niveau 12", "Jouer"}, {"de_AT", "Level 12", "Spielen"},
        {"ja_JP", "レベル 12", "プレイ"},      {"zh_CN", "第12关", "开始"},
        {"sv_SE", "Level 12", "Play"},         {"C", "Level 12", "Play"},
    };
    for (const auto& c : cases) {
        // A fresh launch for each row, since a manager still alive from the row before would keep
        // its own language and the new one would remove itself.
        Launch();
        LanguageManager& texts = MakeWithDeviceLanguage(c.locale);
        EXPECT_EQ(texts.Level(12), c.level12) << c.locale;
        EXPECT_EQ(texts.play.text(), c.play) << c.locale;
    }
}

TEST_F(LanguageManagerTest, NumbersFillThePlaceholders) {
    LanguageManager& texts = MakeWithDeviceLanguage("en_US");
    EXPECT_EQ(texts.Level(12), "Level 12");
    // A negative number is written as it is, with its sign; nothing clamps it.
    EXPECT_EQ(texts.Level(-1), "Level -1");
    EXPECT_EQ(texts.SkipLevel(27), "Skip to level 27");
    const Entry plain = texts.play;  // no placeholder: unchanged
    EXPECT_EQ(LanguageManager::Replace(plain, "[]", "12"), "Play");
}

// A missing search text, a missing replacement and an empty search text each leave the text as it
// was.
TEST_F(LanguageManagerTest, ReplaceChangesEveryOccurrenceOnlyWhenBothTextsAreGiven) {
    LanguageManager& texts = MakeWithDeviceLanguage("en_US");
    const Entry& text = texts.try_again_later;  // "Please try again later."
    EXPECT_EQ(LanguageManager::Replace(text, "a", "4"), "Ple4se try 4g4in l4ter.");
    EXPECT_EQ(LanguageManager::Replace(text, "a", std::nullopt), "Please try again later.");
    EXPECT_EQ(LanguageManager::Replace(text, std::nullopt, "4"), "Please try again later.");
    EXPECT_EQ(LanguageManager::Replace(text, "", "4"), "Please try again later.");
    // The replacement contains the text searched for. Each "a" of the original is doubled once,
    // four in all; a search that looked again at what it had just put in would never end.
    EXPECT_EQ(LanguageManager::Replace(text, "a", "aa"), "Pleaase try aagaain laater.");
}

TEST_F(LanguageManagerTest, ASecondLanguageManagerRemovesItselfAndKeepsTheLanguage) {
    LanguageManager& first = MakeWithDeviceLanguage("fr_FR");
    MakeWithDeviceLanguage("de_DE");
    // The second manager is gone only after a frame has run; CountObjects also leaves out objects
    // whose destruction is pending.
    engine().RunFrame();
    EXPECT_EQ(LanguageManager::instance.get(), &first);
    EXPECT_EQ(CountObjects("Texts"), 1);
    // The German locale was in force when the second manager was made, yet the language stays that
    // of the first.
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "fr");
    EXPECT_TRUE(first.gameObject().keptAcrossScenes());
}

// SetText fills the first two labels of a list and leaves a third alone; a null handle among them
// is skipped and the next label still gets its text.
TEST_F(LanguageManagerTest, PairedLabelsAndTheLibraryLabelsGetTheirTexts) {
    LanguageManager& texts = MakeWithDeviceLanguage("es_ES");
    auto label = [&](const char* name) {
        return engine()
            .CreateObject(name)
            .AddComponent<engine::TextLabel>()
            .handle<engine::TextLabel>();
    };
    std::vector<engine::Handle<engine::TextLabel>> three = {label("a"), label("b"), label("c")};
    three[2]->text = "untouched";
    LanguageManager::SetText(three, texts.retry.text());
    EXPECT_EQ(three[0]->text, "Reintentar");
    EXPECT_EQ(three[1]->text, "Reintentar");
    EXPECT_EQ(three[2]->text, "untouched");
    std::vector<engine::Handle<engine::TextLabel>> withAGap = {nullptr, label("d")};
    LanguageManager::SetText(withAGap, "x");
    EXPECT_EQ(withAGap[1]->text, "x");

    struct Library {  // the level library screen's fixed labels
        std::array<engine::Handle<engine::TextLabel>, 2> dailyBtnText;
        engine::Handle<engine::TextLabel> libraryText, unsolvedText, solvedText;
    } menu{{label("p1"), label("p2")}, label("all"), label("open"), label("done")};
    // SetMenu takes this local struct as readily as the real screen: it needs only members of
    // these names, not a certain type.
    texts.SetMenu(menu);
    EXPECT_EQ(menu.dailyBtnText[0]->text, "Jugar");
    EXPECT_EQ(menu.dailyBtnText[1]->text, "Jugar");
    EXPECT_EQ(menu.libraryText->text, "Todos");
    EXPECT_EQ(menu.unsolvedText->text, "Sin resolver");
    EXPECT_EQ(menu.solvedText->text, "Resueltos");
}

}  // namespace
