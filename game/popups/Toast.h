#pragma once
// A short message over a screen and its popups: shown at once for 1.5 s, then faded out in
// 0.5 s; it lets touches through. A message that comes while one shows waits for none: it
// takes the label's place at once. The board carries one; the library has its own
// (MenuManager::ShowErrorMsg), which Toast::Show uses when it is the screen shown.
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

    engine::Handle<engine::TextLabel> text;
    engine::Handle<engine::CanvasGroup> group;

    // On whichever screen is shown; nothing when it has no toast.
    static void Show(std::string message);

protected:
    void OnCreate() override { instance = handle<Toast>(); }

private:
    engine::Routine Showing();
    engine::RoutineHandle showing_;
};

}  // namespace game
