#pragma once
// One square tile of the level library: a level's number, its thumbnail in a frame, a veil
// over the part still to do, and what a tap on it does (open the level, say why it cannot
// be opened, offer a replay, or ask for a rewarded advert before a bonus level's first
// play). The library places, numbers and recycles tiles; the thumbnail manager gives them
// their picture and frame. The tile itself keeps its marks up to date each frame: a lock
// on a locked level, a ring that fills as the files of a downloading level arrive (and
// when the last one is in, it asks for its picture again). The same tile shows many levels
// as the grid scrolls.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

class LevelBlock : public engine::Component {
public:
    engine::Handle<engine::GameObject> rect;      // the tile's own rectangle
    engine::Handle<engine::Image> progressMask;   // filled: 1 - progress of an unfinished level
    engine::Handle<engine::Image> maskImg;        // the frame: normal, solved, bonus, opened bonus
    engine::Handle<engine::RawImage> levelImg;    // the thumbnail, or the placeholder
    engine::Handle<engine::TextLabel> levelText;  // the level number
    engine::Handle<engine::GameObject> lockMark;  // shown on a locked level
    engine::Handle<engine::GameObject> downloadMark;  // shown while its files are on their way
    engine::Handle<engine::Image> downloadFill;       // radial: the share of its files arrived
    int id = 0;
    int column = 0;  // 0 to 2
    int line = 0;    // row in the whole list, 0 at its top

    // The tile's button.
    void LoadLevel();
    // The end of the rewarded advert a bonus level asked for.
    static void OnBonusAdvertEnded(int levelId, bool completed);

    static constexpr std::string_view kNotAvailableYet = "Not available yet, come back soon!";

protected:
    void OnFrame() override;

private:
    void ShowMarks();
    int markedId_ = 0;             // the level the marks were last set for
    bool markedDownload_ = false;  // its download mark was shown then
};

}  // namespace game
