/*
 * Describes the consent popup as a template whose builder makes a canvas, a dimmed panel and the
 * widgets on it. The title, the text and the accept label start empty. A tap on the text goes to
 * OpenHyperlinks, which also holds the hidden notice line for a page that cannot be opened.
 */
#include "game/scenes/ConsentPopup.h"

#include "engine/ui/Canvas.h"
#include "game/kit/Art.h"
#include "game/kit/SceneKit.h"
#include "game/services/OpenHyperlinks.h"

namespace game {

using engine::GameObject;
namespace palette = art::palette;

engine::ObjectTemplate ConsentCanvasTemplate() {
    return {"GDPRCanvas", [](GameObject& root) {
                root.AddComponent<engine::Canvas>().sortingOrder = kConsentSortingOrder;
                const kit::PopupFrame frame = kit::MakePopupFrame(root, 560);
                frame.dim.color = palette::kDim;  // it never animates: dimmed from the start

                kit::AddLabel(
                    kit::Box(&frame.panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-60, 70}),
                    "", 40, palette::kInk, true);
                // The box is 290 units shorter than the panel and moved up 25, so it starts 120
                // units below the panel's top, under the title, and ends 170 above its bottom,
                // over the accept button.
                GameObject& text = kit::Box(&frame.panel, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f},
                                            {0, 25}, {-70, -290});
                engine::TextLabel& consent = kit::AddLabel(text, "", 28, palette::kInk);
                consent.touchTarget = true;  // its links take taps
                auto& links = text.AddComponent<OpenHyperlinks>();
                // The tap holds a handle, not a reference, so it does nothing once the component
                // is gone.
                kit::AddButton(text, [h = links.handle<OpenHyperlinks>()] {
                    if (h) h->Open();
                });

                GameObject& accept = kit::LippedButton(&frame.panel, "Accept", {0.5f, 0}, {0, 80},
                                                       {280, 90}, art::common::kButtonGreen);
                kit::AddLabelPair(accept, {0, 0}, {1, 1}, {0, 3}, {-30, 0}, {.fontSize = 34});
                kit::AddButton(accept, {});  // the manager gives it its action

                // Under the text, above the button: said when a link's page is not available.
                engine::TextLabel& notice =
                    kit::AddLabel(kit::Box(&frame.panel, "Unavailable", {0, 0}, {1, 0}, {0.5f, 0},
                                           {0, 140}, {-60, 40}),
                                  "", 24, palette::kCoral);
                notice.gameObject().SetActive(false);
                links.unavailableNotice = notice.handle<engine::TextLabel>();
            }};
}

}  // namespace game
