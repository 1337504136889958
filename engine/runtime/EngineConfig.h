#pragma once
// What an engine is made with (engine/runtime/Engine.h).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct EngineConfig {
    std::filesystem::path dataDir;
    std::vector<std::filesystem::path> assetRoots;
    std::uint32_t randomSeed = 0;  // 0: seeded from the clock
    // File pixels per canvas unit the sprites are drawn for. Sprites are then decoded at
    // the size the screen shows them (never above their files' size), and again when the
    // screen grows. 0: at their files' size.
    float spriteTexelsPerUnit = 0;
    // A PEM file of the authorities the web client trusts instead of the system's (a
    // test's own); empty: the system's.
    std::filesystem::path certificateAuthorities{};
};

}  // namespace engine
