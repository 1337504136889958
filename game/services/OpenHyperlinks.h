#pragma once
// Makes the links of a rich-text label tappable: a tap on the label opens the address of the
// link under the finger with the platform's address opener, which opens only the game's own
// pages (platform/WebPages.h); a tap beside the links, or on a link to anything else, does
// nothing. When the install names no web host, a tap on a link shows `unavailableNotice`
// (when there is one) with the entry "page_not_available" instead.
//
// Put it on the label's object, with a Button there (the label takes touches): the button's
// click calls Open().
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

namespace game {

class OpenHyperlinks : public engine::Component {
public:
    engine::Handle<engine::TextLabel> label;              // empty: the label on this object
    engine::Handle<engine::TextLabel> unavailableNotice;  // hidden until needed; may be empty

    // The link under the tap that is clicking now (engine::ClickPosition).
    void Open();
};

}  // namespace game
