// The analytics record ("skelvanedata"): read as JSON, and when that fails, the install
// date salvaged from the damaged text by hand.
#include "fuzz/FuzzSupport.h"
#include "game/services/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Skelvane::UserData;
    const std::string_view text = fuzz::Text(data, size);
    if (const auto record = UserData::FromJson(text)) {
        const auto reread = UserData::FromJson(record->ToJson());
        FUZZ_CHECK(reread && reread->sessionCount == record->sessionCount &&
                   reread->installDate.size() <= record->installDate.size() * 3);
    }
    if (const auto date = UserData::SalvageInstallDate(text)) {
        FUZZ_CHECK(date->size() == 10 && (*date)[4] == '-' && (*date)[7] == '-');
        FUZZ_CHECK(text.find(*date) != std::string_view::npos);
    }
    return 0;
}
