// Writes the game's credits (Credits/credits.json) from the assets' own credit records:
//   credits --photos assets/photos/CREDITS --font
//   "Name=package=/usr/share/doc/<package>/copyright"...
//           --output <generated assets>
// Fails, naming what is wrong, when a record cannot be read in full: a game that ships a
// photograph or a font must credit it.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/credits/Credits.h"

namespace {

// Nothing means the file could not be opened. An empty file gives an empty text, which the parsers
// then report in their own words.
std::optional<std::string> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path photos, output;
    std::vector<std::string> fonts;
    // Arguments are read in pairs of flag and value; the i + 1 in the condition keeps the value
    // within argv.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--photos")
            photos = argv[i + 1];
        else if (flag == "--font")
            fonts.push_back(argv[i + 1]);
        else if (flag == "--output")
            output = argv[i + 1];
    }
    if (photos.empty() || output.empty()) {
        std::fputs(
            "usage: credits --photos CREDITS --font NAME=PACKAGE=COPYRIGHT... "
            "--output DIR\n",
            stderr);
        return 2;
    }
    // Collected over all records instead of stopping at the first, so one run names everything
    // that is wrong.
    std::vector<std::string> problems;
    std::vector<credits::Section> sections;
    if (const auto text = Read(photos))
        sections.push_back(credits::ReadPhotoCredits(*text, problems));
    else
        problems.push_back("cannot read " + photos.string());

    credits::Section fontSection{"Fonts", "", {}};
    for (const std::string& font : fonts) {
        const auto first = font.find('='), second = font.find('=', first + 1);
        if (second == std::string::npos) {
            problems.push_back("--font wants NAME=PACKAGE=COPYRIGHT, not " + font);
            continue;
        }
        const std::string file = font.substr(second + 1);
        if (const auto text = Read(file)) {
            // A font without a credit is left out here, but its reader has added a problem, so the
            // run still fails.
            if (auto credit = credits::ReadFontCredit(font.substr(0, first),
                                                      font.substr(first + 1, second - first - 1),
                                                      *text, problems))
                fontSection.items.push_back(std::move(*credit));
        } else {
            problems.push_back("cannot read " + file);
        }
    }
    sections.push_back(std::move(fontSection));

    for (const std::string& problem : problems)
        std::fprintf(stderr, "credits: %s\n", problem.c_str());
    // Leaves before anything is written, so a failed run does not touch credits.json.
    if (!problems.empty()) return 1;
    // Needed first, since opening a file for writing does not create its folder.
    std::filesystem::create_directories(output / "Credits");
    std::ofstream(output / "Credits" / "credits.json") << credits::ToJson(sections).dump(1) << "\n";
    return 0;
}
