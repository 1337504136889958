#pragma once
// The credits page over the library or the board: who made the pictures, the fonts and the
// music, and under which licence, read from the credits the build writes
// (Credits/credits.json, tools/credits), under headings in the player's language. A tap on
// an entry shows its licence's text below it. Its entries are stacked in a list that
// scrolls; its close button or the back key takes it away.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

namespace game {

class CreditsPage : public engine::Component {
public:
    static inline engine::Handle<CreditsPage> instance;  // while a page is open
    static constexpr float kEntryGap = 24;               // UI units between entries

    engine::Handle<engine::GameObject> content;  // the list's content, entries stacked in it
    std::vector<engine::Handle<engine::TextLabel>> entries;  // top to bottom

    void Close();
    // Each shown entry as high as its text wrapped in the list's width, stacked.
    void Layout();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnScreenResize() override { Layout(); }
};

}  // namespace game
