#pragma once
// How every popup appears: its canvas is switched on, the screen behind dims to half black
// and the panel pops in with the screen's bump curve. Close hides it at once and lets the
// screen under it run again (whenClosed).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game {

class PopupAnimator : public engine::Component {
public:
    engine::Handle<engine::Canvas> popupCanvas;
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::GameObject> popupRect;  // empty: the animator's own rectangle

    // The screen under the popups, told when any of them closes: the board runs again. Set
    // once by the board; it does nothing while no board is up.
    static inline std::function<void()> whenClosed;

    void Show();
    // Re-plays the panel's bump on an open popup (the caller starts it).
    engine::Routine BumpBoard();
    void Close();
    bool animating() const { return animating_; }

protected:
    // A popup closed in the middle of its show animation must open again on the next Show.
    void OnDeactivate() override { animating_ = false; }

private:
    engine::Routine Showing();
    bool animating_ = false;
    engine::Color black{0, 0, 0, 1};
    engine::Vec2 vecOne{1, 1};
};

}  // namespace game
