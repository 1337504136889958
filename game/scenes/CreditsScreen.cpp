/*
 * Builds the credits page and fills its list from a JSON resource. The template makes the canvas,
 * the bar and the scrolling list, then passes the content object and the page to ListCredits. That
 * walks the sections and their items, turns each into text, and adds a label per piece through
 * Lister. The labels are also recorded on the page in reading order. Unreadable data gives a
 * visible line in the list instead of an empty page.
 */
#include "game/scenes/CreditsScreen.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "game/popups/CreditsPage.h"
#include "game/scenes/Art.h"
#include "game/scenes/SceneKit.h"
#include "game/services/LanguageManager.h"

namespace game {

using engine::GameObject;
using nlohmann::json;
namespace palette = art::palette;

namespace {

constexpr std::string_view kCreditsResource = "Credits/credits";
constexpr float kBarHeight = 100;
constexpr float kSideMargin = 30;

constexpr std::string_view kIntro =
    "The photographs and fonts below were made by others and are used under their "
    "licences. Everything else (the drawings, the illustrated scenes, the sounds and the "
    "music) was made for this game.";

// A missing key and a value that isn't a string both give an empty string, so callers test for
// empty and need no type checks of their own.
std::string Member(const json& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "<b>name</b>" and a line per member that is there.
std::string EntryText(const json& item) {
    std::string text = "<b>" + Member(item, "name") + "</b>";
    // An empty value adds nothing, not even its line break, so absent members leave no gap in the
    // entry.
    const auto line = [&](std::string_view label, const std::string& value) {
        if (!value.empty()) text += "\n" + std::string(label) + value;
    };
    line("By ", Member(item, "author"));
    line("", Member(item, "copyright"));
    std::string licence = Member(item, "licence");
    // The address joins the licence on one line: "MIT" with the address "x" reads "Licence: MIT,
    // x".
    if (const std::string url = Member(item, "licenceUrl"); !url.empty()) licence += ", " + url;
    line("Licence: ", licence);
    line("Source: ", Member(item, "source"));
    line("", Member(item, "note"));
    return text;
}

// Holds references, so copying it is cheap, but it must not outlive the build that made the two
// objects.
struct Lister {
    GameObject& content;
    CreditsPage& page;

    void Add(std::string name, const std::string& text, float fontSize, engine::Color color,
             bool bold = false) {
        // Each box starts at the content's top with the same 40-unit height; nothing here stacks
        // them. The width is 2 x 30 less than the list's, a margin of 30 on either side.
        GameObject& o = kit::Box(&content, std::move(name), {0, 1}, {1, 1}, {0.5f, 1}, {},
                                 {-2 * kSideMargin, 40});
        engine::TextLabel& label = kit::AddLabel(o, text, fontSize, color, bold);
        label.alignment = engine::TextAlign::TopLeft;
        page.entries.push_back(label.handle<engine::TextLabel>());
    }
};

void ListCredits(Lister list) {
    list.Add("Intro", std::string(kIntro), 24, palette::kInkSoft);
    const std::optional<std::string> text = engine::Resources::LoadText(kCreditsResource);
    // A missing resource becomes a null value, which fails the object test below, so it ends in
    // the same message as a document of the wrong shape.
    const json doc = text ? engine::ParseJson(*text) : json();
    if (!doc.is_object() || !doc.contains("sections")) {
        list.Add("Missing", "The credits could not be read.", 24, palette::kCoral);
        return;
    }
    // Counts entries, not sections, and runs on across sections. If the first section has two
    // entries, its objects are Section0, Entry0 and Entry1, and the next section is Section2.
    int n = 0;
    for (const json& section : doc["sections"]) {
        // Member would cope with another type, but value() below throws on anything that isn't an
        // object.
        if (!section.is_object()) continue;
        list.Add("Section" + std::to_string(n), Member(section, "title"), 34, palette::kInk, true);
        if (std::string note = Member(section, "note"); !note.empty())
            list.Add("Note" + std::to_string(n), note, 22, palette::kInkSoft);
        // A section without items falls back to an empty array and still shows its title and note.
        for (const json& item : section.value("items", json::array())) {
            if (!item.is_object()) continue;
            list.Add("Entry" + std::to_string(n), EntryText(item), 22, palette::kInk);
            if (std::string licence = Member(item, "licenceText"); !licence.empty())
                list.Add("Licence" + std::to_string(n), licence, 16, palette::kInkSoft);
            ++n;
        }
    }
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
                // The title falls back to English when no language manager exists.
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

                // Anchored to the screen's bottom and 120 units shorter than the screen, so the
                // list ends 20 units below the 100-unit bar.
                GameObject& view =
                    kit::Box(&root, "List", {0, 0}, {1, 1}, {0.5f, 0}, {}, {0, -kBarHeight - 20});
                view.AddComponent<engine::RectMask>();
                kit::AddImage(view, "", {0, 0, 0, 0});  // the finger's hold on the list
                GameObject& content =
                    kit::Box(&view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
                auto& scroll = view.AddComponent<engine::ScrollView>();
                scroll.content = content.handle();
                page.content = content.handle();
                // Runs last because it needs both the content object and the page to exist.
                ListCredits({content, page});
            }};
}

}  // namespace game
