#pragma once
// How a label's text is set for the current screen: the font size in pixels follows the
// screen (a canvas unit is screen height / 1000 pixels), never the label's scale, so a
// label that grows in an animation keeps its layout and its raster.
#include "engine/media/TextLayout.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class World;

float TextPixelsPerUnit(const World& world);
TextSettings TextSettingsOf(const TextLabel& label, float pixelsPerUnit);
// Where the block sits in the label's own coordinates (canvas units, y up), by the
// label's alignment.
Rect TextBlockRect(const TextLabel& label, const TextBlock& block, float pixelsPerUnit);

}  // namespace engine
