/*
 * Turns a label's fields into text settings in screen pixels, lays them out through TextCache and
 * converts the results back to canvas units. OwnSettings gives the settings at fontSize;
 * TextSettingsOf adds the reduction shrinkTo asks for, and both measuring and link lookup start
 * from it, so they agree on the size. ShrinkToFit works from OwnSettings and lowers fontSize
 * itself. Members that read the current world return early when its screen has no height, because
 * the scale is then 0.
 */
#include "engine/ui/TextLabel.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/locale/Localization.h"
#include "engine/ui/TextLabelLayout.h"
#include "engine/ui/TouchDispatch.h"

namespace engine {

float TextPixelsPerUnit(const World& world) {
    return static_cast<float>(world.screenSize().y) / 1000.f;
}

namespace {

int PixelSize(float fontSize, float pixelsPerUnit) {
    // A font of 36 units at 1.08 pixels per unit is 38.88, set at 39; the floor of 1 keeps a tiny
    // label from asking for size 0.
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

// The label's settings at its own font size.
TextSettings OwnSettings(const TextLabel& label, float pixelsPerUnit) {
    TextSettings s;
    s.text = label.text;
    s.pixelSize = PixelSize(label.fontSize, pixelsPerUnit);
    s.richText = label.richText;
    s.bold = label.bold;
    s.wrap = label.wrap;
    s.wrapWidth = s.wrap ? label.gameObject().rect.size().x * pixelsPerUnit : 0;
    s.lineSpacing = label.lineSpacing;
    // The enum runs three to a row, so the remainder is the column: Right is 5, and 5 % 3 - 1 = 1;
    // left gives -1, centre 0.
    s.align = static_cast<int>(label.alignment.value()) % 3 - 1;
    s.language = Localization::CurrentLanguage();
    return s;
}

// On one line within the label's width when it does not wrap; when it does, within its
// height and with no word cut.
bool Fits(const TextLabel& label, const TextBlock& block, float pixelsPerUnit) {
    const Vec2 box = label.gameObject().rect.size() * pixelsPerUnit;
    return label.wrap ? !block.wordsCut && block.height <= box.y : block.width <= box.x;
}

}  // namespace

TextSettings TextSettingsOf(const TextLabel& label, float pixelsPerUnit) {
    TextSettings s = OwnSettings(label, pixelsPerUnit);
    if (label.shrinkTo > 0) s.pixelSize = label.FittedPixelSize(s, pixelsPerUnit);
    return s;
}

int TextLabel::FittedPixelSize(const TextSettings& own, float pixelsPerUnit) const {
    const float height = gameObject().rect.size().y;
    if (fitted_ && fitted_->own == own && fitted_->height == height &&
        fitted_->shrinkTo == shrinkTo)
        return fitted_->pixelSize;
    TextSettings s = own;
    // With fontSize 36 and shrinkTo 34.5 the size may drop to 35 but no further, as 34 would pass
    // the limit; the last size stands even if the text still does not fit.
    for (float size = fontSize;
         size - 1 >= shrinkTo && !Fits(*this, TextCache::Get().Layout(s), pixelsPerUnit);) {
        size -= 1;
        s.pixelSize = PixelSize(size, pixelsPerUnit);
    }
    fitted_ = Fitted{own, height, shrinkTo, s.pixelSize};
    return s.pixelSize;
}

Rect TextBlockRect(const TextLabel& label, const TextBlock& block, float pixelsPerUnit) {
    const Rect r = label.gameObject().rect.LocalRect();
    const float w = block.width / pixelsPerUnit, h = block.height / pixelsPerUnit;
    const int column = static_cast<int>(label.alignment.value()) % 3;  // left, centre, right
    const int row = static_cast<int>(label.alignment.value()) / 3;     // top, middle, bottom
    const float x = r.x + (r.width - w) * static_cast<float>(column) / 2.f;
    // With 60 units of spare height, y being up, the top row is raised by 60, the middle by 30 and
    // the bottom by 0.
    const float y = r.y + (r.height - h) * static_cast<float>(2 - row) / 2.f;
    return {x, y, w, h};
}

float TextLabel::preferredWidth() const {
    const float ppu = TextPixelsPerUnit(World::Current());
    if (ppu <= 0) return 0;
    TextSettings s = TextSettingsOf(*this, ppu);
    // Wrapping is dropped only after the size was fitted with the label's own wrap setting, so
    // this measures the size actually drawn.
    s.wrap = false;
    s.wrapWidth = 0;
    return TextCache::Get().Layout(s).width / ppu;
}

float TextLabel::preferredHeight() const {
    const float ppu = TextPixelsPerUnit(World::Current());
    if (ppu <= 0) return 0;
    return TextCache::Get().Layout(TextSettingsOf(*this, ppu)).height / ppu;
}

void TextLabel::ShrinkToFit(float smallest) {
    const float ppu = TextPixelsPerUnit(World::Current());
    if (ppu <= 0) return;
    // Settings are rebuilt on each pass because fontSize has changed; taking them from
    // TextSettingsOf would let shrinkTo reduce the text first and end the loop early.
    while (fontSize - 1 >= smallest &&
           !Fits(*this, TextCache::Get().Layout(OwnSettings(*this, ppu)), ppu))
        fontSize -= 1;
}

std::string TextLabel::LinkAt(Vec2 screenPoint) const {
    const World& world = World::Current();
    const float ppu = TextPixelsPerUnit(world);
    if (ppu <= 0) return {};
    const TextBlock& block = TextCache::Get().Layout(TextSettingsOf(*this, ppu));
    if (block.links.empty()) return {};
    const Rect placed = TextBlockRect(*this, block, ppu);
    const std::optional<Affine> canvasToLocal = gameObject().rect.LocalToCanvas().Inverse();
    if (!canvasToLocal) return {};  // scaled to nothing: no link is under any point
    const Vec2 local = canvasToLocal->Apply(ScreenToCanvas(world, screenPoint));
    // Block coordinates are pixels from its top-left corner, y down: at 2 pixels per unit, a point
    // 10 units below the block's top has y = 20.
    const Vec2 inBlock{(local.x - placed.x) * ppu, (placed.y + placed.height - local.y) * ppu};
    const int link = block.LinkAt(inBlock);
    return link < 0 ? std::string{} : block.links[static_cast<std::size_t>(link)];
}

}  // namespace engine
