// The level maker built without OpenCV (SECONDLOOK_PHOTO_EDITS off): it makes no photo
// differences, so every photo slot of the content plan is its scene.
#include "tools/levelmaker/Differences.h"

namespace levelmaker {

bool PhotoEditsBuilt() {
    return false;
}

MadeDifferences MakeDifferences(const Picture& photo, const DifferenceRequest&) {
    return {photo, {}};
}

}  // namespace levelmaker
