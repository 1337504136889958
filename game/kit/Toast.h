#pragma once
// A short message over a screen and its popups: shown at once for 1.5 s, then faded out in
// 0.5 s; it lets touches through. A message that comes while one shows waits for none: it
// takes the label's place at once. The board carries one; the library has a message label
// of its own, which it hands Toast::Show while it is the screen shown (shownByScreen).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

namespace game {

class Toast : public engine::Component {
public:
    static inline engine::Handle<Toast> instance;  // while a scene with one is open
    // A screen that shows messages its own way takes them while it is up: whether it showed
    // this one, nothing when no such screen is up.
    static inline std::function<std::optional<bool>(std::string, float)> shownByScreen;
    static constexpr float kLongSeconds = 5;  // a sentence to read, not a word

    engine::Handle<engine::TextLabel> text;
    engine::Handle<engine::CanvasGroup> group;

    // On whichever screen is shown, fully for `seconds`; false when it has no toast or
    // the library's shows another message still.
    static bool Show(std::string message, float seconds = 1.5f);
    // Once a frame on every screen: a save that cannot be written (a full or read-only
    // disk) loses nothing while the game runs, but the player must know before closing
    // it. Told once a failure, until a save works again.
    static void TellWhenSavesFail();
    // Shows `group` fully for `seconds`, then fades it out in 0.5 s: every toast's timing,
    // the library's too.
    static engine::Routine ShowThenFade(engine::Handle<engine::CanvasGroup> group, float seconds);

protected:
    void OnCreate() override { instance = handle<Toast>(); }
    void OnFrame() override { TellWhenSavesFail(); }

private:
    engine::RoutineHandle showing_;
};

}  // namespace game
