/*
 * Turns the command line into an AppOptions value in one pass from left to right. ParseOptions
 * matches each argument against a chain of names and takes the argument after it where an option
 * needs a value; numbers, sizes and insets go through the small parsers above it, dates through
 * Culture. Trouble is reported in the result's error text, and the first message ends the pass, so
 * a caller has to look at error before it uses the other fields.
 */
#include "app/AppOptions.h"

#include <charconv>

#include "engine/locale/Culture.h"

namespace app {

namespace {
// True only when the whole text is one decimal int. from_chars stops at the first character it
// cannot use, so the pointer check is what refuses "12px"; by then out already holds 12. Empty
// text, a leading space or a plus sign fail too, and a number too large for an int leaves out
// unchanged.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// "540x960"; sides from 1 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // The split is at the first x, so "540x960x2" leaves "960x2" for the height, which ParseInt
    // refuses. The range is checked last: a refused size may already have overwritten width and
    // height.
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= 8192 && height <= 8192;
}
// "TOP,BOTTOM" or "TOP,BOTTOM,LEFT,RIGHT"; each from 0 to 4096 pixels.
bool ParseInsets(const std::string& text, AppOptions& o) {
    std::vector<int> values;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        int v = 0;
        // On the last piece comma is npos, and substr cuts the huge count at the end of the text:
        // "80,48" gives 80 from position 0 and 48 from position 3. An empty piece, as in "80,",
        // fails in ParseInt.
        if (!ParseInt(text.substr(start, comma - start), v) || v < 0 || v > 4096) return false;
        values.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The options are written only from here on, so a refused text leaves the insets as they were.
    // Two values do not touch left and right.
    if (values.size() != 2 && values.size() != 4) return false;
    o.safeTop = values[0];
    o.safeBottom = values[1];
    if (values.size() == 4) {
        o.safeLeft = values[2];
        o.safeRight = values[3];
    }
    return true;
}
}  // namespace

AppOptions ParseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        // Steps i past the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like, even with leading dashes. At the end of the list the
        // result is null, which each branch has to test.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--data-dir") {
            if (auto v = value()) o.dataDir = *v;
        } else if (a == "--settings") {
            if (auto v = value()) o.settingsFile = *v;
        } else if (a == "--sdk") {
            if (auto v = value()) o.sdkFile = *v;
        } else if (a == "--language") {
            if (auto v = value()) o.language = *v;
        } else if (a == "--date") {
            // A null v skips both branches, which keeps the "needs a value" message already set.
            if (auto v = value(); v && !engine::Culture::ParseDate(*v))
                o.error = "--date takes a day as YYYY-MM-DD, for example 2027-03-07";
            else if (v)
                o.date = *v;
        } else if (a == "--frames") {
            // 0 is accepted and runs no frame; negatives are refused, as -1 in the field means
            // until quit.
            if (auto v = value(); v && (!ParseInt(*v, o.frames) || o.frames < 0))
                o.error = "--frames takes a whole number of frames";
        } else if (a == "--level") {
            if (auto v = value(); v && (!ParseInt(*v, o.level) || o.level < 1))
                o.error = "--level takes a level number from 1";
        } else if (a == "--size") {
            if (auto v = value(); v && !ParseSize(*v, o.width, o.height))
                o.error = "--size takes WIDTHxHEIGHT in pixels, for example 540x960";
        } else if (a == "--safe-area") {
            if (auto v = value(); v && !ParseInsets(*v, o))
                o.error = "--safe-area takes TOP,BOTTOM[,LEFT,RIGHT] in pixels, for example 80,48";
        } else if (a == "--screenshot") {
            if (auto v = value()) o.screenshot = *v;
        } else if (a == "--input") {
            if (auto v = value()) o.inputScript = *v;
        } else if (a == "--stats") {
            if (auto v = value()) o.statsFile = *v;
        } else if (a == "--sound-log") {
            if (auto v = value()) o.soundLog = *v;
        } else {
            o.error = "unknown option " + a;
        }
    }
    return o;
}

// Kept by hand apart from the chain in ParseOptions, so a new option has to be added in both.
std::string Usage() {
    return "usage: secondlook [options]\n"
           "  --data-dir DIR       where progress and downloaded levels are kept\n"
           "                       (default: $XDG_DATA_HOME/secondlook or "
           "~/.local/share/secondlook)\n"
           "  --settings FILE      settings file (content server address and the like)\n"
           "  --sdk FILE           what the desktop native SDK does: remote config, adverts,\n"
           "                       consent request (see platform/desktop/DesktopSdk.h)\n"
           "  --language CODE      the device language (\"fr\", \"ja\"); default: the locale\n"
           "  --date YYYY-MM-DD    the day that stands in for today (the daily level)\n"
           "  --headless           run without a window (frames of exactly 1/60 s)\n"
           "  --size WxH           window size in pixels (default 540x960); the UI is always\n"
           "                       1000 units high\n"
           "  --safe-area T,B[,L,R] screen edges in pixels the system draws over (a phone's\n"
           "                       notch and gesture bar): buttons and text keep out\n"
           "  --frames N           run N frames, then exit\n"
           "  --level N            open level N's board directly (an unlocked level)\n"
           "  --fixed-step         every frame counts 1/60 s, however long it takes\n"
           "  --screenshot FILE    write the last frame as PNG when the game exits\n"
           "  --input FILE         replay scripted input: one event a line, # comments,\n"
           "                       window pixels from the top-left, F the frame (from 1):\n"
           "                         F tap X Y | F down ID X Y | F move ID X Y | F up ID X Y\n"
           "                         F drag X1 Y1 X2 Y2 FRAMES\n"
           "                         F pinch CX CY FROM TO FRAMES  (finger distance in pixels)\n"
           "                         F key back | F focus lost | F focus gained\n"
           "  --stats FILE         write when each frame ended, the CPU time by then and\n"
           "                       whether it was drawn, as JSON (for bench/run-bench)\n"
           "  --sound-log FILE     write every sound played and stopped, a line each\n"
           "  --help               this text\n"
           "Mouse: the left button is a finger; Ctrl + drag or the right button pinches\n"
           "(a second finger mirrored around where the press began); the wheel zooms a\n"
           "step. Escape is the back key.\n";
}

}  // namespace app
