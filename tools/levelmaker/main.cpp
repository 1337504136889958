// levelmaker: makes levels from photographs, the built-in levels and the content tree.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelmaker/LevelMaker.h"
#include "tools/levelmaker/Preview.h"

namespace fs = std::filesystem;
using namespace levelmaker;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  levelmaker make PHOTO OUTDIR [--seed N] [--count N] [--crop X,Y,W,H]\n"
                 "                 [--id N] [--tutorial] [--preview]\n");
    return 2;
}

bool Write(const fs::path& path, const engine::Bytes& bytes) {
    fs::create_directories(path.parent_path());
    return engine::files::WriteAtomically(path, bytes);
}

int Make(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    LevelSpec spec;
    spec.photo = args[0];
    const fs::path out = args[1];
    bool preview = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : ""; };
        if (a == "--seed")
            spec.seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--count")
            spec.differences = std::atoi(next().c_str());
        else if (a == "--id")
            spec.id = std::atoi(next().c_str());
        else if (a == "--tutorial")
            spec.tutorial = true;
        else if (a == "--preview")
            preview = true;
        else if (a == "--crop") {
            CropRect c;
            if (std::sscanf(next().c_str(), "%lf,%lf,%lf,%lf", &c.x, &c.y, &c.width, &c.height) !=
                4)
                return Usage();
            spec.crop = c;
        } else
            return Usage();
    }
    std::string error;
    auto level = MakeLevel(spec, &error);
    if (!level) {
        std::fprintf(stderr, "levelmaker: %s\n", error.c_str());
        return 1;
    }
    const std::string name = fs::path(spec.photo).stem().string();
    Write(out / (name + ".jpg"), level->jpg);
    Write(out / (name + ".png"), level->png);
    Write(out / (name + "-thumb.jpg"), level->thumbnail);
    engine::files::WriteAtomically(out / (name + ".json"), level->json);
    for (const auto& d : level->differences)
        std::printf("%-9s x %6.1f y %6.1f r %5.1f  strong %5d (%dx%d) mean %.1f changed %d\n",
                    KindName(d.kind), d.circle.x, d.circle.y, d.circle.r, d.visibility.strongArea,
                    d.visibility.strongWidth, d.visibility.strongHeight, d.visibility.meanDelta,
                    d.visibility.changedPixels);
    if (preview) {
        std::vector<DifferenceEntry> entries;
        for (const auto& d : level->differences) entries.push_back(FileEntry(d.circle));
        Write(out / (name + "-preview.png"), SideBySide(level->jpg, level->png, entries, false));
        Write(out / (name + "-circles.png"), SideBySide(level->jpg, level->png, entries, true));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "make") return Make(args);
    return Usage();
}
