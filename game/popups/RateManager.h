#pragma once
// The rating popup on the board, which the win screen asks for after every win. It shows
// only to a player who has not rated yet, not during the first run after installation, and
// not before 15 minutes of real time since the game started (the engine's real clock, so
// time spent in the background counts). Five stars; the rate button appears once one is
// chosen; four or five stars open the store's review prompt. Rating with any number of stars
// stores "hasrated" for good; closing without rating leaves the popup for a later win.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/media/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/PopupAnimator.h"

namespace game {

class RateManager : public engine::Component {
public:
    static constexpr std::string_view kHasRatedKey = "hasrated";
    static constexpr double kLeastSecondsPlayed = 900;  // real time since the game started
    static constexpr int kStars = 5;
    static constexpr int kLeastRatingForReview = 4;

    engine::Handle<engine::GameObject> starContainer;  // holds exactly the five star images
    engine::Handle<engine::GameObject> rateBtn;        // hidden until a star is chosen
    std::shared_ptr<engine::Sprite> emptySprite, fullSprite;
    engine::Handle<engine::TextLabel> rateBtnText;  // entry rate
    engine::Handle<engine::TextLabel> rateDescr;    // entry rating_desc
    engine::Handle<PopupAnimator> animator;
    engine::Handle<engine::Canvas> rateCanvas;  // raised to sorting order 10 when it opens

    // The rating rule: opens the popup when it holds. Virtual for the win screen's tests.
    virtual void ShowRate();
    // A star, 1 to 5: that many full, the rest empty, and the rate button shown.
    void PressStar(int amount);
    void Rate();
    void CloseRateContainer();

    int currentRating() const { return currentRating_; }  // 0 until a star is chosen

private:
    int currentRating_ = 0;
    std::vector<engine::Handle<engine::Image>> starImgs;  // under starContainer, in order
};

}  // namespace game
