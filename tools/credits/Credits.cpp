/*
 * Turns the credit records of photographs and fonts into sections of credits, and those into JSON.
 * The photograph reader walks its text once from top to bottom, keeps each row with its footnote
 * mark, and fills in links and notes when the whole text is read. The font reader first splits its
 * text into paragraphs of named fields and then picks the ones it needs. Neither stops the program
 * over a bad record: they add a message to the caller's `problems`, and the caller decides what
 * that means.
 */
#include "tools/credits/Credits.h"

#include <map>
#include <regex>
#include <sstream>

namespace credits {

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // Files with CRLF line ends then parse like those with LF; a "\r" left in place would end
        // up in the last column or field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Strips spaces and tabs only, so line breaks inside a licence text survive. Text of nothing but
// blanks gives an empty string.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

bool Blank(const std::string& line) {
    return Trim(line).empty();
}

// Splits at runs of two or more spaces: the table's columns.
std::vector<std::string> Columns(const std::string& text) {
    // The -1 below asks for the text between the gaps, not the gaps. Single spaces stay inside a
    // column, and the empty piece before an indented line's first column is dropped.
    static const std::regex gap(" {2,}");
    std::vector<std::string> out;
    for (std::sregex_token_iterator it(text.begin(), text.end(), gap, -1), end; it != end; ++it)
        if (std::string part = Trim(it->str()); !part.empty()) out.push_back(std::move(part));
    return out;
}

}  // namespace

Section ReadPhotoCredits(std::string_view text, std::vector<std::string>& problems) {
    Section section{"Photographs",
                    "Each level made from a photograph (cropped, scaled, with changes painted "
                    "in) is a derived work under the photograph's licence.",
                    {}};
    const std::vector<std::string> lines = Lines(text);
    std::map<std::string, std::string, std::less<>> licenceUrls, footnotes;
    // Shared by the loops below and never moved back, so the licence list, the table and the
    // footnotes must come in this order. When a heading is not found, i runs to the end and the
    // later loops do nothing.
    std::size_t i = 0;

    // The licence list: "  NAME  URL" lines under "Licence texts:".
    while (i < lines.size() && Trim(lines[i]) != "Licence texts:") ++i;
    // The ++i steps over the heading itself; the first blank line ends the list.
    for (++i; i < lines.size() && !Blank(lines[i]); ++i) {
        const std::vector<std::string> parts = Columns(lines[i]);
        if (parts.size() == 2)
            licenceUrls[parts[0]] = parts[1];
        else
            problems.push_back("licence line not read: " + lines[i]);
    }

    // The table, under its row of dashes: file, package, (version), original, then author
    // and licence two spaces or more apart (the original may touch the author).
    while (i < lines.size() && lines[i].rfind("----", 0) != 0) ++i;
    // "dune.jpg pkg (1.2) orig.jpg The Author  CC-BY-4.0 (2)" gives dune.jpg, pkg, 1.2, orig.jpg
    // and the rest. The rest is split by Columns, not here, because an author's name may hold
    // single spaces.
    static const std::regex row(R"(^(\S+)\s+(\S+)\s+\(([^)]*)\)\s+(\S+)\s+(.*)$)");
    std::vector<std::pair<Credit, std::string>> rows;  // with their footnote marks
    for (++i; i < lines.size() && !Blank(lines[i]); ++i) {
        std::smatch m;
        const std::vector<std::string> tail =
            std::regex_match(lines[i], m, row) ? Columns(m[5].str()) : std::vector<std::string>{};
        // Catches both a line the pattern does not match, whose tail is empty, and one whose rest
        // is not exactly author and licence.
        if (tail.size() != 2) {
            problems.push_back("photograph row not read: " + lines[i]);
            continue;
        }
        Credit c;
        c.name = m[1].str();
        c.author = tail[0];
        std::string licence = tail[1], mark;
        // Takes a mark off the licence: "CC-BY-4.0 (2)" becomes "CC-BY-4.0" and mark "2". Without
        // this the licence would not be found in the list of links.
        static const std::regex marked(R"(^(.*\S)\s+\((\d+)\)$)");
        if (std::smatch lm; std::regex_match(licence, lm, marked)) {
            // lm points into `licence`, so the mark must be read before `licence` is overwritten.
            mark = lm[2].str();
            licence = lm[1].str();
        }
        c.licence = licence;
        c.source = m[2].str() + " " + m[3].str() + " (Debian), " + m[4].str();
        rows.emplace_back(std::move(c), mark);
    }

    // The footnotes: "(N) text" with indented continuation lines.
    std::string current;
    // `current` is the number of the footnote being read. A line that neither starts a footnote
    // nor is indented by four spaces ends it, and indented lines after that are ignored until the
    // next "(N)".
    for (; i < lines.size(); ++i) {
        static const std::regex start(R"(^\((\d+)\)\s+(.*)$)");
        std::smatch m;
        if (std::regex_match(lines[i], m, start)) {
            current = m[1].str();
            footnotes[current] = m[2].str();
        } else if (!current.empty() && lines[i].rfind("    ", 0) == 0) {
            footnotes[current] += " " + Trim(lines[i]);
        } else {
            current.clear();
        }
    }

    // Done last because the footnotes stand below the table that refers to them. Public domain is
    // the one licence that may go without a link.
    for (auto& [c, mark] : rows) {
        if (auto url = licenceUrls.find(c.licence); url != licenceUrls.end())
            c.licenceUrl = url->second;
        else if (c.licence != "public domain")
            problems.push_back("no link for licence " + c.licence + " of " + c.name);
        if (!mark.empty()) {
            if (auto note = footnotes.find(mark); note != footnotes.end())
                c.note = note->second;
            else
                problems.push_back("footnote (" + mark + ") of " + c.name + " is missing");
        }
        section.items.push_back(std::move(c));
    }
    // Also reached when the table's row of dashes was not found.
    if (section.items.empty()) problems.push_back("no photograph found");
    return section;
}

namespace {

// One paragraph of a copyright file: its fields, continuation lines joined with "\n"
// (a lone "." stands for an empty line).
using Paragraph = std::map<std::string, std::string, std::less<>>;

// `out` starts with one empty paragraph so that out.back() is valid from the first line on.
// Several blank lines in a row open only one new paragraph, and an empty last one is removed, so a
// text without fields gives an empty list.
std::vector<Paragraph> Paragraphs(std::string_view text) {
    std::vector<Paragraph> out(1);
    std::string field;
    for (const std::string& line : Lines(text)) {
        if (Blank(line)) {
            if (!out.back().empty()) out.emplace_back();
            field.clear();
        } else if (line[0] == ' ' || line[0] == '\t') {
            if (field.empty()) continue;
            const std::string body = Trim(line);
            // "License: X" followed by " Some text", " ." and " More" becomes "X\nSome
            // text\n\nMore", which FirstLine and AfterFirstLine take apart again.
            out.back()[field] += "\n" + (body == "." ? std::string() : body);
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            // Split at the first colon only, so a value may hold colons itself, as a web address
            // does.
            field = line.substr(0, colon);
            out.back()[field] = Trim(std::string_view(line).substr(colon + 1));
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// A missing field reads as an empty one, so callers need a single check for both.
std::string Get(const Paragraph& p, std::string_view field) {
    auto it = p.find(field);
    return it == p.end() ? std::string() : it->second;
}

std::string FirstLine(const std::string& s) {
    return Trim(s.substr(0, s.find('\n')));
}
std::string AfterFirstLine(const std::string& s) {
    const auto nl = s.find('\n');
    return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}

}  // namespace

std::optional<Credit> ReadFontCredit(std::string_view name, std::string_view package,
                                     std::string_view copyrightText,
                                     std::vector<std::string>& problems) {
    const std::vector<Paragraph> paragraphs = Paragraphs(copyrightText);
    const std::string where = "font " + std::string(name) + " (" + std::string(package) + ")";
    if (paragraphs.empty() ||
        Get(paragraphs[0], "Format").find("copyright-format") == std::string::npos) {
        problems.push_back(where + ": not a machine-readable copyright file");
        return std::nullopt;
    }
    const Paragraph& header = paragraphs[0];
    const Paragraph* files = nullptr;
    // When several paragraphs match, the last one counts.
    for (const Paragraph& p : paragraphs)
        if (Get(p, "Files") == "*") files = &p;
    if (!files) {
        problems.push_back(where + ": no \"Files: *\" paragraph");
        return std::nullopt;
    }
    Credit c;
    c.name = std::string(name);
    c.copyright = Get(*files, "Copyright");
    const std::string licence = Get(*files, "License");
    c.licence = FirstLine(licence);
    c.licenceText = Trim(AfterFirstLine(licence));
    // The short name ties the two together. Paragraphs with "Files" are skipped, as their licence
    // text belongs to other files.
    if (c.licenceText.empty())  // in a paragraph of its own
        for (const Paragraph& p : paragraphs)
            if (!p.contains("Files") && FirstLine(Get(p, "License")) == c.licence)
                c.licenceText = Trim(AfterFirstLine(Get(p, "License")));
    // The author: the upstream author when named, else the holder of the copyright.
    c.author = FirstLine(Get(header, "Upstream-Author"));
    if (c.author.empty()) c.author = FirstLine(c.copyright);
    c.source = Get(header, "Source");
    // Gives "SOURCE, Debian package NAME", or just "Debian package NAME" when the header names no
    // source.
    c.source +=
        (c.source.empty() ? "" : ", ") + std::string("Debian package ") + std::string(package);
    if (c.licence.empty() || c.copyright.empty() || c.licenceText.empty())
        problems.push_back(where + ": copyright, licence or licence text missing");
    return c;
}

nlohmann::json ToJson(const std::vector<Section>& sections) {
    // Starting from an empty array keeps the "sections" member in place even when there are none.
    nlohmann::json out = {{"sections", nlohmann::json::array()}};
    for (const Section& s : sections) {
        nlohmann::json items = nlohmann::json::array();
        for (const Credit& c : s.items) {
            nlohmann::json item = nlohmann::json::object();
            // Pairs each JSON key with a pointer to its field, so no text is copied just to see
            // that it is empty. A new Credit field needs a line here to reach the output.
            for (const auto& [key, value] : {std::pair{"name", &c.name},
                                             {"author", &c.author},
                                             {"licence", &c.licence},
                                             {"licenceUrl", &c.licenceUrl},
                                             {"source", &c.source},
                                             {"copyright", &c.copyright},
                                             {"licenceText", &c.licenceText},
                                             {"note", &c.note}})
                if (!value->empty()) item[key] = *value;
            items.push_back(std::move(item));
        }
        nlohmann::json section = {{"title", s.title}, {"items", std::move(items)}};
        if (!s.note.empty()) section["note"] = s.note;
        out["sections"].push_back(std::move(section));
    }
    return out;
}

}  // namespace credits
