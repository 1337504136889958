#pragma once
// The phone keeps the game's built-in resources inside its package, where only the engine's
// packed-file reader (SDL's, through Android's asset manager) reaches them and no folder can
// be listed; the engine's resources are plain files. So each version of the app copies
// them, as its assets.index lists them, into the app's internal storage once, and the
// engine reads that folder:
//
//   auto assets = UnpackAssets("", internalStorage, "0.1.0-1", report);   // "" = the package
//
// Each version unpacks into a folder of its own ("assets-0.1.0-1"), first under a
// temporary name that becomes the real one only when every file is in place with the size
// the index gives: a start that is cut short leaves nothing that looks finished, and the
// next start begins again. The folders of other versions are removed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/android/JniSupport.h"

namespace platform::android {

// `source`: where the packed files are found ("" inside the package; a folder in tests).
// The unpacked folder, or nothing (reported) when the package cannot be read or the
// storage written.
std::optional<std::filesystem::path> UnpackAssets(const std::string& source,
                                                  const std::filesystem::path& storage,
                                                  std::string_view version,
                                                  const ProblemReport& report);

}  // namespace platform::android
