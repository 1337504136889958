// The settings popup on the real board and library: opening it (never during the
// first-level tutorial), its switches with their icons, their sounds, the music and the
// vibration, its privacy and credits buttons, and the way back to the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/Preferences.h"
#include "engine/media/Audio.h"
#include "engine/media/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/kit/Art.h"
#include "game/kit/Toast.h"
#include "game/popups/CreditsPage.h"
#include "game/scenes/GameScenes.h"
#include "game/settings/SettingsPopup.h"
#include "game/state/StaticData.h"
#include "platform/WebPages.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using board_test::kFiveDifferences;
using engine::GameObject;
using game::SettingsPopup;
using game::StaticData;

// Plays the popup through real taps and reads the outcome from recordings: sounds and music from
// the audio device below, vibrations from the calls the desktop SDK received, opened pages from
// the event log. The recordings are not cleared during a test, so the counts are totals since its
// start.
class SettingsPopupTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Put in place before a test opens the board, so that the first start of the playlist is
        // recorded too.
        engine::AudioDevice::SetCurrent(&audio);
    }
    void TearDown() override {
        BoardTest::TearDown();
        // The device is a member of this fixture and dies with it, so the shared pointer must let
        // go of it. The web host is shared as well and would otherwise carry over into the next
        // test.
        engine::AudioDevice::SetCurrent(nullptr);
        platform::WebPages::SetHost("");
    }
    // Opens level 22 with five differences. The hook must be set before Open; it captures the flag
    // by value, so it does not depend on this call's argument still being there when it runs.
    void OpenBoard(bool tutorialDone = true) {
        WriteLevel(22, kFiveDifferences);
        prepare = [tutorialDone](game::Level&) { StaticData::playerData->tutoDone = tutorialDone; };
        Open(22);
    }
    // Comes from the board, as a player would, with the tutorial done. The frames carry out the
    // scene change, after which the board's objects are no longer to be used.
    void OpenLibrary() {
        OpenBoard();
        engine().LoadScene("Menu");
        engine().RunFrames(2);
    }
    // Looked up again at each call, so the same helpers serve the board's popup and the library's.
    // It is found while hidden too, which is how Shown can answer for a closed popup.
    GameObject& Popup() { return *engine().Find("Popups")->Find("SettingsPopup"); }
    SettingsPopup& settings() { return *Popup().GetComponent<SettingsPopup>(); }
    bool Shown() { return Popup().activeInHierarchy(); }
    // A real tap on a part of the screen, through the touch dispatch.
    void TapOn(GameObject& part) { Tap(part.rect.CanvasBounds().Center()); }
    // Finds the button by name on whichever scene is open. The assertion leaves only this helper,
    // not the test that called it.
    void TapSettingsButton() {
        GameObject* button = engine().Find("Settings");
        ASSERT_NE(button, nullptr);
        TapOn(*button);
        engine().RunFrames(31);  // the popup's show
    }
    // Takes a path below the popup, such as "Panel/Switches/Music", and taps the middle of that
    // part, so the tap passes through the same dispatch as a finger's. The frame afterwards lets
    // the effects take place.
    void Press(std::string_view part) {
        TapOn(*Popup().Find(part));
        engine().RunFrame();
    }
    int Clicks() { return Played("Sounds/Button"); }
    int Played(std::string_view clip) {
        return static_cast<int>(std::count_if(audio.played().begin(), audio.played().end(),
                                              [&](const auto& p) { return p.clip == clip; }));
    }
    // A search from position 0 backwards can match only at the very start, so this tells whether
    // the name begins with "Music/".
    static bool IsMusic(const std::string& clip) { return clip.rfind("Music/", 0) == 0; }
    int MusicStarts() {
        return static_cast<int>(std::count_if(audio.played().begin(), audio.played().end(),
                                              [](const auto& p) { return IsMusic(p.clip); }));
    }
    int MusicStops() {
        return static_cast<int>(std::count_if(audio.stopped().begin(), audio.stopped().end(),
                                              [](const auto& p) { return IsMusic(p.clip); }));
    }
    // The sprite is returned as a shared pointer, which compares by address: a test that expects
    // an icon expects that very sprite object, not a picture that looks the same.
    std::shared_ptr<engine::Sprite> Icon(std::string_view which) {
        return Popup()
            .Find("Panel/Switches/" + std::string(which))
            ->GetComponent<engine::Image>()
            ->sprite;
    }
    std::string Label(std::string_view button) {
        return Popup()
            .Find("Panel/" + std::string(button) + "/Text")
            ->GetComponent<engine::TextLabel>()
            ->text;
    }
    int Vibrations() { return sdk().CountCalls("Vibrate"); }

    // Destroyed before the members of the base fixtures, being declared in the derived class;
    // hence TearDown unhooks it while it is still alive.
    engine::RecordingAudioDevice audio;
};

TEST_F(SettingsPopupTest, OnTheBoardItPausesThePlayAndTheContinueButtonResumesIt) {
    OpenBoard();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(board().gamePaused);  // a hidden popup holds nothing
    TapSettingsButton();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Played("Sounds/Popup"), 1);
    EXPECT_TRUE(board().gamePaused);
    EXPECT_EQ(settings().settingsText->text, "Settings");
    for (auto [button, text] : {std::pair{"Privacy", "Privacy policy"},
                                {"Credits", "Credits"},
                                {"Restore", "Restore purchases"},
                                {"Restore", "Restore purchases"},
                                {"Menu", "Menu"},
                                {"Continue", "Continue"}})
        EXPECT_EQ(Label(button), text) << button;
    // One press both hides the popup and lets the play go on; checking only one of the two would
    // miss a board left paused behind a closed popup.
    Press("Panel/Continue");
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(board().gamePaused);
}

// TapSettingsButton itself asserts that the button exists, so what is tested is a button that
// refuses, not one that is missing. The silent count also rules out a popup that opened and closed
// again within those frames.
TEST_F(SettingsPopupTest, DuringTheFirstLevelTutorialTheBoardsButtonDoesNothing) {
    OpenBoard(/*tutorialDone=*/false);
    TapSettingsButton();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Played("Sounds/Popup"), 0);
}

TEST_F(SettingsPopupTest, MusicStopsAndStartsAgainAndItsIconFollows) {
    OpenBoard();
    engine().RunFrames(2);
    // The baseline for the counts below: one start now, so two after switching back on means
    // exactly one new start.
    ASSERT_EQ(MusicStarts(), 1);  // the playlist began with the game
    TapSettingsButton();
    EXPECT_EQ(Icon("Music"), settings().musicSprite);

    Press("Panel/Switches/Music");
    EXPECT_FALSE(StaticData::hasMusic);
    // The stored key marks the music as off. Switching it on again must remove the key, not write
    // another value, since its mere presence is what is checked.
    EXPECT_TRUE(engine::Preferences::HasKey("nomusic"));
    EXPECT_EQ(MusicStops(), 1);
    EXPECT_EQ(Icon("Music"), settings().noMusicSprite);
    // The music switch does not silence the other sounds: its click is heard even as the music
    // stops.
    EXPECT_EQ(Clicks(), 1);

    Press("Panel/Switches/Music");
    EXPECT_TRUE(StaticData::hasMusic);
    EXPECT_FALSE(engine::Preferences::HasKey("nomusic"));
    EXPECT_EQ(MusicStarts(), 2);
    EXPECT_EQ(Icon("Music"), settings().musicSprite);
}

// The switch changes the setting first and only then plays its click, which obeys the new state.
// So the count stays 0 after switching off and becomes 1 after switching on; with the order
// reversed the first press would click.
TEST_F(SettingsPopupTest, SwitchingSoundOffIsSilentAndSwitchingItOnClicks) {
    OpenBoard();
    TapSettingsButton();
    Press("Panel/Switches/Sound");
    EXPECT_FALSE(StaticData::hasSound);
    EXPECT_TRUE(engine::Preferences::HasKey("nosound"));
    EXPECT_EQ(Icon("Sound"), settings().noSoundSprite);
    EXPECT_EQ(Clicks(), 0);
    Press("Panel/Switches/Sound");
    EXPECT_TRUE(StaticData::hasSound);
    EXPECT_EQ(Icon("Sound"), settings().soundSprite);
    EXPECT_EQ(Clicks(), 1);
}

// The same order as for sound: the new state decides, so only switching on is felt, as a sample of
// what was chosen.
TEST_F(SettingsPopupTest, SwitchingVibrationOnVibratesOnceAndOffDoesNot) {
    OpenBoard();
    TapSettingsButton();
    Press("Panel/Switches/Vibration");
    EXPECT_FALSE(StaticData::hasVibration);
    EXPECT_EQ(Icon("Vibration"), settings().noVibrationSprite);
    EXPECT_EQ(Vibrations(), 0);
    Press("Panel/Switches/Vibration");
    EXPECT_TRUE(StaticData::hasVibration);
    EXPECT_EQ(Icon("Vibration"), settings().vibrationSprite);
    // Must hold before the search below, whose result is dereferenced without a check for the end.
    ASSERT_EQ(Vibrations(), 1);
    const auto& call = *std::find_if(sdk().calls().begin(), sdk().calls().end(),
                                     [](const auto& c) { return c.method == "Vibrate"; });
    // std::get throws when the argument is held as another type, so this checks the 32-bit integer
    // the bridge is given as well as its value.
    EXPECT_EQ(std::get<std::int32_t>(call.args.at(0)), 150);
}

// The switches are changed after the board is open but before the popup is, so icons set only when
// the popup was made would be out of date here. Sound is left on, to show that each icon follows
// its own switch.
TEST_F(SettingsPopupTest, TheIconsShowTheStoredSwitchesWhenItOpens) {
    OpenBoard();
    StaticData::hasMusic = false;
    StaticData::hasVibration = false;
    TapSettingsButton();
    EXPECT_EQ(Icon("Music"), settings().noMusicSprite);
    EXPECT_EQ(Icon("Sound"), settings().soundSprite);
    EXPECT_EQ(Icon("Vibration"), settings().noVibrationSprite);
}

TEST_F(SettingsPopupTest, PrivacyOpensThePageOrSaysItIsNotAvailable) {
    OpenBoard();
    TapSettingsButton();
    Press("Panel/Privacy");  // no web host set: the button keeps its label, a toast says why
    EXPECT_EQ(Label("Privacy"), "Privacy policy");
    // The toast is found from the engine, outside the popup; its group at full alpha means the
    // message can be read at once.
    const engine::GameObject* toast = engine().Find("Toast");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetComponent<game::Toast>()->text->text, "This page is not available.");
    EXPECT_EQ(toast->GetComponent<game::Toast>()->group->alpha, 1);
    EXPECT_TRUE(Logged("open_url").empty());

    // Set while the popup stays open: the host is read at each press, so the same button that has
    // just refused now opens the page.
    platform::WebPages::SetHost("pages.example.test");
    Press("Panel/Privacy");
    EXPECT_EQ(Logged("open_url"),
              std::vector<std::string>{"https://pages.example.test/privacy.php"});
}

TEST_F(SettingsPopupTest, RestoreAsksTheStoreAndShowsItsConfirmationOverThePopup) {
    // Given before the board opens, because the desktop services read their configuration at
    // launch and a later change would not reach them.
    sdkConfig = R"({"store": {"initDelay": 0}})";
    OpenBoard();
    engine().RunFrames(2);  // the desktop store answers with its products
    TapSettingsButton();
    Press("Panel/Restore");
    // Time for the confirmation to appear, as for the settings popup itself.
    engine().RunFrames(31);
    GameObject* confirmation = engine().Find("RestoreCanvas");
    ASSERT_NE(confirmation, nullptr);
    // Both are open at once, so the confirmation needs the higher order to be drawn over the
    // popups' canvas.
    EXPECT_GT(confirmation->GetComponent<engine::Canvas>()->sortingOrder,
              board().popupCanvas->sortingOrder);
    EXPECT_TRUE(Shown());  // the settings wait under it
}

TEST_F(SettingsPopupTest, TheMenuButtonSavesAndGoesBackToTheLibrary) {
    OpenBoard();
    // Finds one difference, so that there is progress to save when the board is left.
    board().TapAtPos(DifferencePoint(0));
    TapSettingsButton();
    Press("Panel/Menu");
    EXPECT_EQ(Played("Sounds/Back"), 1);
    // The press only asks for the library; the scene changes in a frame that follows.
    engine().RunFrame();
    EXPECT_EQ(engine().activeScene(), "Menu");
    // The saved text must hold an entry for level 22, the one OpenBoard wrote.
    EXPECT_NE(engine::Preferences::GetString("playerdata").find("22:"), std::string::npos);
}

TEST_F(SettingsPopupTest, OnTheLibraryItOpensWithoutAMenuButton) {
    OpenLibrary();
    TapSettingsButton();
    ASSERT_TRUE(Shown());
    // The button is absent from this popup altogether, not just hidden: the path leads to nothing.
    // On the library there is nowhere to go back to.
    EXPECT_EQ(Popup().Find("Panel/Menu"), nullptr);
    EXPECT_EQ(Label("Credits"), "Credits");
    Press("Panel/Switches/Music");
    EXPECT_FALSE(StaticData::hasMusic);
    // One stop in all, counted since the start of the test: the change from the board to the
    // library must not have stopped the music by itself.
    EXPECT_EQ(MusicStops(), 1);
    Press("Panel/Continue");
    EXPECT_FALSE(Shown());
}

// The credits page lists every photograph and every font the game ships, each with who
// made it and its licence, whose text a tap on it shows; no file's path or package version
// is shown. The back key closes it without asking to quit.
TEST_F(SettingsPopupTest, TheCreditsPageCreditsEveryPhotographAndFontShipped) {
    OpenLibrary();
    TapSettingsButton();
    Press("Panel/Credits");
    engine().RunFrame();
    GameObject* page = engine().Find("CreditsPage");
    ASSERT_NE(page, nullptr);

    // The text of the page's labels in one string, gathered before an entry is tapped, so that the
    // searches below need not know which label holds what.
    std::string shown;
    for (const auto* label : page->GetComponentsInChildren<engine::TextLabel>())
        shown += label->text.value() + "\n";
    for (const char* heading : {"Pictures", "Fonts", "Music and sounds"})
        EXPECT_NE(shown.find(heading), std::string::npos) << heading;
    EXPECT_EQ(shown.find("/usr/"), std::string::npos);
    EXPECT_EQ(shown.find("(Debian)"), std::string::npos);
    EXPECT_EQ(shown.find('@'), std::string::npos);  // no one's e-mail address
    // Read from the game's own resources, so the page is held against the credits that ship with
    // it and not against a list kept here.
    const auto credits = nlohmann::json::parse(*engine::Resources::LoadText("Credits/credits"));
    std::set<std::string> credited;
    // Runs on through the sections and does not start again in each: after a section of three
    // items, numbered 0 to 2, the next one begins with Entry3 and Licence3.
    int n = 0;
    for (const auto& section : credits["sections"])
        for (const auto& item : section["items"]) {
            // A member that is absent reads as empty here, so a missing author or licence fails
            // just like a blank one.
            for (const char* member : {"author", "licence"})
                EXPECT_FALSE(item.value(member, "").empty()) << item["name"] << " " << member;
            credited.insert(item["name"].get<std::string>());
            const std::string number = std::to_string(n++);
            GameObject* entry = page->Find("List/Content/Entry" + number);
            GameObject* licence = page->Find("List/Content/Licence" + number);
            ASSERT_TRUE(entry && licence) << item["name"];
            const std::string line = entry->GetComponent<engine::TextLabel>()->text;
            EXPECT_NE(line.find(item["licence"].get<std::string>()), std::string::npos) << line;
            // Hidden until its own entry is clicked; the check before the click shows that it was
            // not open from the start or opened by the entry before it.
            EXPECT_FALSE(licence->activeSelf());
            // Clicked directly and not through a tap on the screen, so it does not matter whether
            // the entry is scrolled into view.
            entry->GetComponent<engine::Button>()->Click();
            EXPECT_TRUE(licence->activeSelf()) << item["name"];
            const std::string text = licence->GetComponent<engine::TextLabel>()->text;
            // The full licence text is expected where the item has one, otherwise the address of
            // the licence.
            EXPECT_NE(text.find(item.value("licenceText", item.value("licenceUrl", ""))),
                      std::string::npos);
        }
    EXPECT_NE(shown.find("Evening glow"), std::string::npos);  // a photograph by its title
    EXPECT_NE(shown.find("by NAVER Corporation"), std::string::npos) << shown;
    const auto creditedAs = [&](const std::string& stem) {
        // The name is taken by value because erase strips its spaces; the set itself stays as it
        // was.
        return std::any_of(credited.begin(), credited.end(), [&](std::string name) {
            std::erase(name, ' ');
            return stem.rfind(name, 0) == 0;  // "DejaVu Sans" credits DejaVuSans-Bold.ttf
        });
    };
    int photos = 0, fonts = 0;
    for (const auto& f : std::filesystem::directory_iterator(SECONDLOOK_ASSETS_DIR "/photos"))
        if (f.path().extension() == ".jpg") {
            ++photos;
            // Photographs are matched by their whole file name, extension included, unlike the
            // fonts, whose names need only begin with a credited one.
            EXPECT_TRUE(credited.contains(f.path().filename().string())) << f.path();
        }
    for (const auto& f :
         std::filesystem::directory_iterator(SECONDLOOK_GENERATED_ASSETS_DIR "/Fonts")) {
        ++fonts;
        EXPECT_TRUE(creditedAs(f.path().stem().string())) << f.path();
    }
    // An empty folder would pass both loops without a single check, so each must have held at
    // least one file.
    EXPECT_GT(photos, 0);
    EXPECT_GT(fonts, 0);

    // One press must close one layer only: the page goes, the settings popup under it stays, and
    // the question about quitting does not come up.
    backend.PressBack();
    engine().RunFrames(2);
    EXPECT_EQ(engine().Find("CreditsPage"), nullptr);
    EXPECT_EQ(engine().Find("QuitPopup"), nullptr);
    EXPECT_TRUE(Shown());  // back on the settings popup
}

}  // namespace
