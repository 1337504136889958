#pragma once
// Files packed with the app: inside the package on a phone, where only SDL's file reader
// reaches them (through Android's asset manager) and no folder can be listed; on desktop a
// path like any other. The platform's asset unpacker reads them through here, so SDL stays
// inside the engine.
#include <optional>
#include <string>

namespace engine {

// The whole of one packed file; nothing when it cannot be opened.
std::optional<std::string> ReadPackedFile(const std::string& path);

}  // namespace engine
