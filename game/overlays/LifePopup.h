#pragma once
// The out-of-lives popup: continue after a rewarded advert (or retry from scratch when none
// is ready), skip to the next unfinished level, or go back to the library.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/board/BoardManager.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PopupAnimator;

class LifePopup : public engine::Component {
public:
    ObjectRef popup;
    engine::Handle<engine::TextLabel> title;
    engine::Handle<engine::TextLabel> skipText;
    std::array<engine::Handle<engine::TextLabel>, 2> continueTxt;
    std::array<ObjectRef, 2> continueTxtRect;
    engine::Handle<engine::Image> videoImg;
    engine::Handle<PopupAnimator> animator;
    std::array<engine::Handle<engine::ParticleSystem>, 4> ps;

    void Show();
    void ContinueBtn();
    void CloseBtn();
    void Skip();

private:
    engine::Routine WaitAndPlayPS();
    void OnRewarded(bool completed);
    // Resets the current level's attempt (founds, mistakes, progress) and saves.
    void ClearCurrentLevel();

    bool rewardedAvailable = false;
};

}  // namespace game
