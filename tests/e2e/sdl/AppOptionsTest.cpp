/*
 * Checks how command-line arguments become an options record, and what the help text mentions. The
 * tests hand ParseOptions the arguments as a list of strings, without a program name, and read the
 * returned fields directly. Failure is reported through the record's error text, which is empty
 * when everything was accepted. The cases share no state, so each stands alone.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

using app::ParseOptions;

TEST(AppOptions, WindowAndTestFlagsAreRead) {
    const auto o =
        ParseOptions({"--size", "270x480", "--frames", "40", "--fixed-step", "--screenshot",
                      "out.png", "--input", "taps.txt", "--headless", "--data-dir", "d",
                      "--settings", "s.json", "--stats", "f.json", "--date", "2028-02-29"});
    // Streaming the error text puts the parser's own reason into the failure message.
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.width, 270);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.frames, 40);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.inputScript, "taps.txt");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.statsFile, "f.json");
    // A real leap day, since 2028 divides by four; the same day in 2027 is among the refused
    // values below.
    EXPECT_EQ(o.date, "2028-02-29");

    const auto defaults = ParseOptions({});
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
    EXPECT_FALSE(defaults.fixedStep);
    // The default lies outside what a user can enter: "--frames -1" is refused, so -1 arises only
    // when the flag is absent.
    EXPECT_EQ(defaults.frames, -1);
}

TEST(AppOptions, TheSafeAreaTakesTopAndBottomOrAllFourEdges) {
    const auto two = ParseOptions({"--safe-area", "80,48"});
    EXPECT_TRUE(two.error.empty()) << two.error;
    EXPECT_EQ(two.safeTop, 80);
    EXPECT_EQ(two.safeBottom, 48);
    EXPECT_EQ(two.safeLeft, 0);
    EXPECT_EQ(two.safeRight, 0);

    // Four different numbers pin the order top, bottom, left, right; a swap of any two edges would
    // show.
    const auto four = ParseOptions({"--safe-area", "1,2,3,4"});
    EXPECT_TRUE(four.error.empty()) << four.error;
    EXPECT_EQ(four.safeTop, 1);
    EXPECT_EQ(four.safeBottom, 2);
    EXPECT_EQ(four.safeLeft, 3);
    EXPECT_EQ(four.safeRight, 4);

    const auto none = ParseOptions({});
    EXPECT_EQ(none.safeTop + none.safeBottom + none.safeLeft + none.safeRight, 0);
}

TEST(AppOptions, BadValuesAreRefusedWithAReason) {
    // Each row breaks one rule: a size needs two numbers, neither zero nor huge; a date must exist
    // in the calendar; a safe area takes exactly two or four values, none negative or empty. Rows
    // holding a flag alone lack its value, except "--wobble", which is unknown.
    const std::vector<std::vector<std::string>> bad = {{"--size", "540"},
                                                       {"--size", "0x960"},
                                                       {"--size", "axb"},
                                                       {"--size", "99999x10"},
                                                       {"--frames", "-1"},
                                                       {"--screenshot"},
                                                       {"--input"},
                                                       {"--wobble"},
                                                       {"--date", "2027-02-29"},
                                                       {"--date", "7 March"},
                                                       {"--date"},
                                                       {"--safe-area", "80"},
                                                       {"--safe-area", "1,2,3"},
                                                       {"--safe-area", "-1,0"},
                                                       {"--safe-area", "8,,1"},
                                                       {"--safe-area", "1,2,3,4,5"}};
    // On failure this prints only the flag, which several rows share.
    for (const auto& args : bad) EXPECT_FALSE(ParseOptions(args).error.empty()) << args[0];
}

TEST(AppOptions, TheHelpNamesEveryFlagAndEveryScriptEvent) {
    const std::string help = app::Usage();
    // This list is kept by hand, so a new flag or script event is checked only once it is added
    // here.
    for (const char* word :
         {"--data-dir",   "--settings",   "--headless", "--size",     "--frames",
          "--fixed-step", "--screenshot", "--input",    "--stats",    "--date",
          "--safe-area",  "tap",          "down",       "move",       "up",
          "drag",         "pinch",        "key back",   "focus lost", "focus gained"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
