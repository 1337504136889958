#pragma once
// The credits of everything the game shows or plays that others made, gathered from the
// records that come with it, so nothing is typed twice:
//
//   - the photographs: assets/photos/CREDITS, its table (file, package, version, original,
//     author, licence with an optional footnote mark), its licence list and its footnotes;
//   - the fonts: the Debian copyright file of each font's package (machine-readable,
//     copyright-format 1.0): the upstream name and author, the source, the copyright and
//     licence of "Files: *", and that licence's text.
//
// Everything else (sprites, illustrated scenes, sounds, music) is drawn or synthesised by
// the game's own tools and credits no one.
//
// Written as one JSON document (Credits/credits.json among the generated assets) that the
// credits page shows:
//   {"sections": [{"title": "Photographs", "note": "...", "items": [
//       {"name", "author", "licence", "licenceUrl", "source", "copyright", "licenceText",
//        "note"}...]}...]}
// Members without a value are left out.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace credits {

struct Credit {
    std::string name;  // what is credited: "dune.jpg", "DejaVu Sans"
    std::string author;
    std::string licence;     // its short name: "CC-BY-4.0", "OFL-1.1"
    std::string licenceUrl;  // where the licence's text is read
    std::string source;      // where it came from
    std::string copyright;   // the copyright notice, when the record has one
    std::string licenceText;
    std::string note;  // a footnote of the record about this item
};

struct Section {
    std::string title;
    std::string note;
    std::vector<Credit> items;
};

// Parses the photographs' CREDITS text. Problems (a row that cannot be read, a licence with
// no link, a footnote mark with no footnote) are added to `problems`; such rows are kept
// with what could be read.
Section ReadPhotoCredits(std::string_view text, std::vector<std::string>& problems);

// Parses a Debian copyright file for the font `name`.
std::optional<Credit> ReadFontCredit(std::string_view name, std::string_view package,
                                     std::string_view copyrightText,
                                     std::vector<std::string>& problems);

nlohmann::json ToJson(const std::vector<Section>& sections);

}  // namespace credits
