#pragma once
// Marks a screen that lies over the game the way another app's screen does on a phone (an
// advert, the store's purchase dialogue): while its object is active the game reads no
// touches and no back key (Input), and a finger put down meanwhile stays hidden from the
// game until it is lifted. The screen's own buttons take their touches as usual; the
// screen reads the back key itself (InputState::backKeyDown, Engine::backKeyDown).
#include "engine/core/Component.h"

namespace engine {

class CoversGame : public Component {
protected:
    void OnActivate() override { Count(true); }
    void OnDeactivate() override { Count(false); }
    void OnDestroy() override { Count(false); }

private:
    void Count(bool covering);
    bool counted_ = false;
};

}  // namespace engine
