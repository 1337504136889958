#pragma once
// The replay popup of a solved level: a tap on a solved tile opens it, and confirming turns
// the level back into an unfinished one (no differences found, counted as won before, so
// the board and the win screen treat it as a replay) and opens it. Closing without a
// replay is the popup animator's Close, bound in the popup's template.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

namespace game {

class RetryLevelBtn : public engine::Component {
public:
    int retryId = 0;
    engine::Handle<engine::TextLabel> levelAlreadyCompleted;  // title
    engine::Handle<engine::TextLabel> doyouWish;              // question
    engine::Handle<engine::TextLabel> cancel;                 // cancel button's label
    engine::Handle<engine::TextLabel> restart;                // confirm button's label

    void ShowPopup(int id);
    void ConfirmRetry();
};

}  // namespace game
