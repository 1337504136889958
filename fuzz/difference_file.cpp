// A difference file as the board, the download queue and the daily level read it.
#include "fuzz/FuzzSupport.h"
#include "game/level/DifferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::DifferenceFile;
    using game::DifferenceSpot;
    const auto file = DifferenceFile::Read(fuzz::Text(data, size));
    if (!file) return 0;
    // What the board is built from: some differences, each one on the picture.
    FUZZ_CHECK(!file->data.empty());
    FUZZ_CHECK(file->data.size() <= static_cast<std::size_t>(DifferenceFile::kMostDifferences));
    for (const DifferenceSpot& spot : file->data) {
        FUZZ_CHECK(spot.x >= 0 && spot.x <= 765);
        FUZZ_CHECK(spot.y >= 0 && spot.y <= 542);
        FUZZ_CHECK(spot.r > 0 && spot.r <= 1080);
    }
    return 0;
}
