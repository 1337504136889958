#pragma once
// The credits page over the library or the board: who made the photographs and the fonts
// the game ships, under which licence, and where they come from, read from the credits the
// build writes (Credits/credits.json, tools/credits). Its entries are stacked in a list
// that scrolls; its close button or the back key takes it away.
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

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnScreenResize() override { Layout(); }

private:
    // Each entry as high as its text wrapped in the list's width.
    void Layout();
};

}  // namespace game
