#pragma once
// The restore confirmation: "Thank you!" and "Your purchases have been restored.", shown
// after the player asked the store to restore purchases (Purchaser::RestorePurchases). It
// opens with the first popup animator under it and destroys itself when closed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

namespace game {

class RestorePurchase : public engine::Component {
public:
    engine::Handle<engine::TextLabel> successText;  // "purchase_confirm_title"
    engine::Handle<engine::TextLabel> restoreText;  // "restoredTxt"

    void Close();  // its button

protected:
    void OnCreate() override;
};

}  // namespace game
