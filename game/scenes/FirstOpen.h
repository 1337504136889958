#pragma once
// The stop on the way to level 1's tutorial, at every launch until it is done: waits up to
// five seconds for the remote configuration, takes a new player's starting hint amount
// from it, then opens the board.
#include "engine/core/Component.h"

namespace game {

class FirstOpen : public engine::Component {
public:
    static constexpr float kLongestWait = 5;  // seconds

protected:
    void OnStart() override { StartRoutine(WaitForConfigurationThenPlay()); }

private:
    engine::Routine WaitForConfigurationThenPlay();
};

}  // namespace game
