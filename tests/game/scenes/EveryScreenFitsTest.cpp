// Every screen and popup of the game, in every language of its tables and on phones and
// tablets of every common shape: each label fits its own box (shrunk or wrapped at its
// words' or phrases' boundaries, never cut), no two buttons of one screen or popup overlap,
// and on the board neither the bar nor any button lies over the pictures. The layout's own
// tree is walked, with the same measuring of text the drawing uses; nothing is drawn.
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/media/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLabelLayout.h"
#include "game/board/BoardManager.h"
#include "game/board/LevelLoader.h"
#include "game/kit/PopupAnimator.h"
#include "game/popups/CreditsPageLayout.h"
#include "tests/game/library/LibraryFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;

constexpr engine::Vec2i kScreens[] = {{480, 800},   {540, 960},   {720, 1600}, {1080, 2340},
                                      {1440, 3200}, {1200, 1600}, {1600, 2560}};

std::vector<std::string> Languages() {
    const auto text =
        engine::files::ReadText(std::string(SECONDLOOK_ASSETS_DIR) + "/Texts/languages.json");
    return nlohmann::json::parse(text.value()).get<std::vector<std::string>>();
}

// A popup counts as open: its own root is switched off until it shows, nothing inside it.
bool Shown(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf() && !o->GetComponent<game::PopupAnimator>()) return false;
    return true;
}

// What a button or label belongs to: its popup, else its screen (the root it hangs from).
const GameObject* Owner(const GameObject& object) {
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent())
        if (o->GetComponent<game::PopupAnimator>()) return o;
    return o;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name + "/" + path;
    return path;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
    const float h = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

void Walk(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
    visit(object);
    for (const auto& child : object.children()) Walk(*child, visit);
}

// Everything wrong with the layout of the objects under `roots`, a line each.
std::vector<std::string> Faults(const engine::Engine& engine,
                                const std::vector<const GameObject*>& roots,
                                const std::vector<Rect>& pictures = {}) {
    std::vector<std::string> faults;
    const float ppu = engine::TextPixelsPerUnit(engine);
    const engine::Vec2 screen = engine.screenSizeUI();
    std::vector<std::pair<const GameObject*, Rect>> buttons;
    for (const GameObject* root : roots)
        Walk(*root, [&](const GameObject& o) {
            if (!Shown(o)) return;
            if (const auto* label = o.GetComponent<engine::TextLabel>();
                label && label->enabled() && !label->text->empty()) {
                const engine::TextBlock& block =
                    engine::TextCache::Get().Layout(engine::TextSettingsOf(*label, ppu));
                const engine::Vec2 box = o.rect.size() * ppu;
                std::ostringstream fault;
                if (block.wordsCut)
                    fault << "cut inside a word";
                else if (label->wrap && block.height > box.y + 1)
                    fault << block.height / ppu << " high in " << box.y / ppu;
                else if (!label->wrap && block.width > box.x + 1)
                    fault << block.width / ppu << " wide in " << box.x / ppu;
                if (!fault.str().empty())
                    faults.push_back(PathOf(o) + " \"" + label->text->substr(0, 60) +
                                     "\": " + fault.str());
            }
            if (const auto* button = o.GetComponent<engine::Button>(); button) {
                const Rect r = o.rect.CanvasBounds();
                // A popup's dimmed backdrop closes it when tapped: it covers everything.
                if (r.width * r.height < screen.x * screen.y * 0.8f) buttons.emplace_back(&o, r);
            }
        });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            if (Owner(*buttons[i].first) == Owner(*buttons[j].first) &&
                Overlap(buttons[i].second, buttons[j].second))
                faults.push_back(PathOf(*buttons[i].first) + " overlaps " +
                                 PathOf(*buttons[j].first));
        if (!buttons[i].first->parent() || Owner(*buttons[i].first)->parent()) continue;
        for (const Rect& picture : pictures)
            if (Overlap(buttons[i].second, picture))
                faults.push_back(PathOf(*buttons[i].first) + " lies over a picture");
    }
    return faults;
}

std::vector<const GameObject*> Roots(const engine::Engine& engine) {
    std::vector<const GameObject*> roots;
    for (const auto& root : engine.roots()) roots.push_back(root.get());
    return roots;
}

class EveryScreen : public library_test::LibraryTest {
protected:
    // The faults of the screens the engine holds now (its popups as if open), or of a
    // template made for the check, named by where they were found.
    void Check(const std::string& where, const std::vector<Rect>& pictures = {}) {
        for (const std::string& fault : Faults(engine(), Roots(engine()), pictures))
            ADD_FAILURE() << where << ": " << fault;
    }
    void CheckTemplate(const std::string& where, const engine::ObjectTemplate& made) {
        GameObject& object = engine().Instantiate(made);
        engine().RunFrame();
        for (const std::string& fault : Faults(engine(), {&object}))
            ADD_FAILURE() << where << ": " << fault;
        engine().Destroy(object);
        engine().RunFrame();
    }
};

TEST_F(EveryScreen, EveryLabelFitsItsBoxAndNoButtonsOverlapInEveryLanguageAndShape) {
    for (const std::string& code : Languages())
        for (const engine::Vec2i size : kScreens) {
            const std::string where =
                code + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
            Fresh();
            language = code;
            Player(30, std::vector<int>{1, 25, 30});
            Open(size);
            engine().RunFrame();
            Check(where + " library");
            CheckTemplate(where + " credits", game::CreditsPageTemplate());

            game::StaticData::currentLevel = game::StaticData::unfinishedLevelData.at(1);
            engine().LoadScene("Board");
            engine().ApplyPendingSceneLoad();
            engine().RunFrames(2);
            game::BoardManager* board = game::BoardManager::instance.get();
            ASSERT_TRUE(board) << where;
            const std::vector<Rect> pictures = {
                board->topScreenRect->rect.CanvasBounds(),
                board->levelLoader->bottomScreenRect->rect.CanvasBounds()};
            Check(where + " board", pictures);
            // The pictures grow into a tall phone's height: never under the bar.
            const Rect bar = board->gameObject().Find("BottomBar")->rect.CanvasBounds();
            for (const Rect& picture : pictures)
                if (Overlap(bar, picture))
                    ADD_FAILURE() << where << ": the bar lies over a picture";
            CheckTemplate(where + " win screen", board->winCanvasTemplate);
            CheckTemplate(where + " hint shop", board->hintCanvasTemplate);
            CheckTemplate(where + " lives explained", board->lifeTutorialTemplate);
            CheckTemplate(where + " tutorial", board->tutoTemplate);

            engine().LoadScene("FirstOpen");
            engine().ApplyPendingSceneLoad();
            engine().RunFrames(2);
            Check(where + " first launch");
            if (HasFailure() && !std::getenv("EVERY_FAULT"))
                return;  // one language and shape at a time
        }
}

}  // namespace
