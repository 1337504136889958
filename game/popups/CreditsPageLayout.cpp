/*
 * Builds the credits page as a template: a root canvas with a title bar and close button, and
 * below it a masked, scrolling list. While the list is built, the JSON records are read once,
 * their names and authors are tidied into readable text, and each label joins the content and the
 * page's entries in the same order. The page later stacks its labels by that order. Licence texts
 * are created hidden, and a tap toggles one and lays the list out again.
 */
#include "game/popups/CreditsPageLayout.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Json.h"
#include "engine/media/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "game/kit/Art.h"
#include "game/kit/SceneKit.h"
#include "game/popups/CreditsPage.h"
#include "game/services/LanguageManager.h"

namespace game {

using engine::GameObject;
using nlohmann::json;
namespace palette = art::palette;

namespace {

constexpr std::string_view kCreditsResource = "Credits/credits";
constexpr float kBarHeight = 100;
constexpr float kSideMargin = 30;

// A missing key or a value that is not a string gives an empty string, so a record with gaps is
// still listed.
std::string Member(const json& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The entry comes as a pointer to member, so it is looked up only when a language manager exists;
// without one the fallback shows.
std::string Text(LanguageManager::Entry LanguageManager::*entry, std::string fallback) {
    const LanguageManager* texts = LanguageManager::instance.get();
    return texts ? (texts->*entry).text() : fallback;
}

// A photograph's file name as a title: "evening-glow.jpg" reads "Evening glow".
std::string Title(std::string name) {
    // The count includes the dot, so endings of up to four letters go (".jpeg" counts 5), while a
    // dot further from the end stays part of the name.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && name.size() - dot <= 5)
        name.erase(dot);
    std::replace(name.begin(), name.end(), '-', ' ');
    std::replace(name.begin(), name.end(), '_', ' ');
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 32);
    return name;
}

// Who made it, as a player reads it: the records' e-mail addresses, web addresses in
// brackets, copyright signs and years left out ("Copyright (c) 2010, NAVER Corporation
// (http://...)" reads "NAVER Corporation").
std::string Maker(std::string author) {
    // Erases from each opening mark through its closing one, or to the end of the text when none
    // follows; each pass removes the mark it found, so the loop ends.
    const auto cut = [&](std::string_view open, char close) {
        for (std::size_t at; (at = author.find(open)) != std::string::npos;) {
            const std::size_t end = author.find(close, at);
            author.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
        }
    };
    cut("<", '>');
    cut("(http", ')');
    const auto clear = [](char c) { return c == ' ' || c == ',' || (c >= '0' && c <= '9'); };
    for (bool cleared = true; cleared;) {
        cleared = false;
        for (std::string_view lead : {"Copyright", "(c)", "(C)", "\u00a9"})
            if (author.starts_with(lead)) author.erase(0, lead.size()), cleared = true;
        while (!author.empty() && clear(author.front())) author.erase(0, 1), cleared = true;
    }
    while (!author.empty() && (author.back() == ' ' || author.back() == ',')) author.pop_back();
    // Cutting an address out of the middle leaves two spaces together: "A <x> B" comes down to "A
    // B".
    for (std::size_t at; (at = author.find("  ")) != std::string::npos;) author.erase(at, 1);
    return author;
}

struct Lister {
    GameObject& content;
    CreditsPage& page;

    engine::TextLabel& Add(std::string name, const std::string& text, float fontSize,
                           engine::Color color, bool bold = false) {
        // Stretched across the content less 30 units on each side; the height of 40 stands until
        // the page's layout measures the text.
        GameObject& o = kit::Box(&content, std::move(name), {0, 1}, {1, 1}, {0.5f, 1}, {},
                                 {-2 * kSideMargin, 40});
        engine::TextLabel& label = kit::AddLabel(o, text, fontSize, color, bold);
        label.alignment = engine::TextAlign::TopLeft;
        page.entries.push_back(label.handle<engine::TextLabel>());
        return label;
    }
    void Heading(std::string name, const std::string& text, const std::string& note) {
        Add(name, text, 34, palette::kInk, true);
        if (!note.empty()) Add(name + "Note", note, 22, palette::kInkSoft);
    }
    // Who made it and under which licence; a tap on it shows the licence's text below it
    // (its address where the records have no text), another hides it.
    void Credit(int n, const json& item, bool photograph) {
        const std::string name = Member(item, "name");
        // The brackets mark where the author goes, so a translation can put the name anywhere in
        // its phrase.
        std::string by = Text(&LanguageManager::credits_by, "by []");
        if (const auto at = by.find("[]"); at != std::string::npos)
            by.replace(at, 2, Maker(Member(item, "author")));
        const std::string licence = Member(item, "licence");
        engine::TextLabel& entry =
            Add("Entry" + std::to_string(n),
                "<b>" + (photograph ? Title(name) : name) + "</b>\n" + by + "\n" + licence +
                    " \u00b7 " + Text(&LanguageManager::credits_licence_tap, "Tap to read"),
                22, palette::kInk);
        std::string full = Member(item, "licenceText");
        if (full.empty()) full = licence + "\n" + Member(item, "licenceUrl");
        // Added straight after its entry, so it opens directly beneath; while it is inactive the
        // layout skips it and it takes no room.
        engine::TextLabel& text = Add("Licence" + std::to_string(n), full, 16, palette::kInkSoft);
        text.gameObject().SetActive(false);
        entry.touchTarget = true;
        // Handles, not references, are captured because a tap comes after this Lister is gone, and
        // the page or the text may be gone too.
        kit::AddButton(entry.gameObject(),
                       [page = page.handle<CreditsPage>(), shown = text.gameObject().handle()] {
                           if (!shown || !page) return;
                           shown->SetActive(!shown->activeSelf());
                           page->Layout();
                       });
    }
};

void ListCredits(Lister list) {
    const std::optional<std::string> text = engine::Resources::LoadText(kCreditsResource);
    const json doc = text ? engine::ParseJson(*text) : json();
    // Counts on across the sections, so the entries' object names stay distinct.
    int n = 0;
    // When the resource does not load the document is null, and only the music heading is listed.
    if (doc.is_object() && doc.contains("sections") && doc["sections"].is_array())
        for (const json& section : doc["sections"]) {
            if (!section.is_object()) continue;
            const bool photographs = Member(section, "title") == "Photographs";
            if (photographs)
                list.Heading("Pictures", Text(&LanguageManager::credits_pictures, "Pictures"),
                             Text(&LanguageManager::credits_pictures_note, ""));
            else
                list.Heading("Fonts", Text(&LanguageManager::credits_fonts, "Fonts"), "");
            for (const json& item : section.value("items", json::array()))
                if (item.is_object()) list.Credit(n++, item, photographs);
        }
    list.Heading("Music", Text(&LanguageManager::credits_music, "Music and sounds"),
                 Text(&LanguageManager::credits_made_here, ""));
}

}  // namespace

engine::ObjectTemplate CreditsPageTemplate() {
    return {"CreditsPage", [](GameObject& root) {
                root.AddComponent<engine::Canvas>().sortingOrder = kCreditsSortingOrder;
                kit::AddImage(root, "", palette::kCream);  // takes every touch beneath
                CreditsPage& page = root.AddComponent<CreditsPage>();

                GameObject& bar =
                    kit::Box(&root, "Bar", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kBarHeight});
                kit::AddSliced(bar, art::library::kBarTop, art::library::kBarTopBorder);
                const LanguageManager* texts = LanguageManager::instance.get();
                kit::AddLabel(
                    kit::Box(&bar, "Title", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {-200, 0}),
                    texts ? texts->credits.text() : std::string("Credits"), 36, palette::kInk,
                    true);
                GameObject& close = kit::At(&bar, "Close", {1, 0.5f}, {-54, 4}, {76, 76});
                kit::AddImage(close, art::common::kRoundCoral);
                kit::AddDecoration(kit::At(&close, "Icon", {0.5f, 0.5f}, {0, 2}, {44, 44}),
                                   art::common::kIconClose);
                kit::AddButton(close, [h = page.handle<CreditsPage>()] {
                    if (h) h->Close();
                });

                // Anchored at the bottom and 120 units shorter than the page: 100 for the bar and
                // a gap of 20.
                GameObject& view =
                    kit::Box(&root, "List", {0, 0}, {1, 1}, {0.5f, 0}, {}, {0, -kBarHeight - 20});
                view.AddComponent<engine::RectMask>();
                kit::AddImage(view, "", {0, 0, 0, 0});  // the finger's hold on the list
                // Pivoted at its top with no height yet; Layout sets it to the stacked entries'
                // total, which extends downward.
                GameObject& content =
                    kit::Box(&view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
                auto& scroll = view.AddComponent<engine::ScrollView>();
                scroll.content = content.handle();
                page.content = content.handle();
                ListCredits({content, page});
            }};
}

}  // namespace game
