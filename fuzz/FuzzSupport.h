#pragma once
// What the fuzz targets share. Each target is one parser of stored or downloaded data fed
// arbitrary bytes by libFuzzer; it checks what the game relies on in what was read, and
// traps when that does not hold (a crash, a leak or undefined behaviour the sanitizers
// catch counts as a finding too).
//
// Targets that read through the engine (its preference store) share one headless engine
// on a scratch folder in memory; targets whose parser reads a file get one written there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// This process's scratch folder, in memory where the machine has a tmpfs; removed at exit.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path dir = base / ("secondlook-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return dir;
    }();
    return folder;
}

// The input written as the file `name` of the scratch folder; its path.
inline std::filesystem::path AsFile(std::string_view name, std::string_view bytes) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// The engine of this process: headless, on the scratch folder.
inline engine::Engine& Engine() {
    static engine::HeadlessBackend backend;
    static engine::Engine engine(backend, {ScratchFolder() / "data", {}, 1});
    return engine;
}

}  // namespace fuzz

// Stops the run, naming what did not hold.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            __builtin_trap();                                                                  \
        }                                                                                      \
    } while (0)
