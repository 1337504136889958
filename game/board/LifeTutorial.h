#pragma once
// The one-time explanation of lives, over the board at the player's first wrong tap (the
// board decides when, and marks it seen before making it). It holds the board paused,
// fades in, and can be closed once it has been in full view for a moment.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

namespace game {

class LifeTutorial : public engine::Component {
public:
    static constexpr float kDelay = 0.2f;   // seconds before it fades in
    static constexpr float kFadeSpeed = 3;  // alpha a second: about a third of a second
    static constexpr float kLock = 0.8f;    // seconds in full view before it can close

    engine::Handle<engine::GameObject> canvas;  // the overlay; its canvas group fades it
    bool canDestroy = false;                    // appeared and unlocked: closing works
    engine::Handle<engine::TextLabel> gotItText;
    engine::Handle<engine::TextLabel> lifeTutoText;

    // The confirmation button: closes the overlay and lets the board play, once unlocked.
    void CloseTuto();

protected:
    void OnCreate() override;

private:
    engine::Routine Appearing();
};

}  // namespace game
