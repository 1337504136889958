#pragma once
// The banner that names the level as the board opens: the level's number, the daily
// level's title or the bonus title, held 3 s, faded out in about 1 s and removed. Level 6
// fades in a notice that levels now have five differences instead; while the first-level
// tutorial runs the banner waits, invisible, and fades in the tutorial's closing text when
// it ends. Part of the board scene: it starts when the board does.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

namespace game {

class LevelTitle : public engine::Component {
public:
    static constexpr float kHold = 3;         // seconds in full view
    static constexpr float kFadeInSpeed = 3;  // alpha a second: about a third of a second

    engine::Handle<engine::CanvasGroup> cg;  // fades the whole banner; hidden until it starts
    engine::Handle<engine::TextLabel> text;
    engine::Handle<engine::GameObject> container;  // the box; resized for the longer texts

protected:
    void OnStart() override;

private:
    // The banner's look for a longer text: font size, the box's and the text's sizes (UI
    // units), word wrapping, and a line spacing adjustment in hundredths of the font size.
    struct Look {
        float fontSize;
        engine::Vec2 box;
        engine::Vec2 textBox;
        bool wrap;
        float lineSpacing;
    };
    void SetLook(const Look& look);
    void SetAlpha(float alpha);

    engine::Routine DestroyLevelTitle();
    engine::Routine TutorialTitle();
    engine::Routine FiveDiffTitle();
    engine::Routine FadeIn();
};

}  // namespace game
