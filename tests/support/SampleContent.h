#pragma once
// A small content tree of real level files, for tests of the downloads: server level N is
// built-in level ((N - 1) % 20) + 1 under another number (its photograph, overlay,
// difference file and thumbnail), linked rather than copied. The tree has the server's
// layout (diff/levels/json|jpg|thumb|png/N.ext, diff/max_level, and the daily levels as
// diff/daily/json|jpg|png/DDMM.ext), so the local content server serves it as it serves the
// real one.
#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "game/level/LevelFiles.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class SampleContent {
public:
    explicit SampleContent(std::filesystem::path assets) : assets_(std::move(assets)) {}

    const std::filesystem::path& root() const { return dir_.path(); }
    std::filesystem::path levels() const { return root() / "diff" / "levels"; }
    std::filesystem::path dailies() const { return root() / "diff" / "daily"; }

    // The built-in level a server level is made of.
    static int Source(int id) { return (id - 1) % 20 + 1; }

    // Adds the level's four files.
    void AddLevel(int id) {
        for (const game::LevelFile& file : game::kLevelFiles)
            Link(BuiltIn(file, Source(id)), file.RequestPath(id));
    }
    // Adds the daily level of a day ("0703") made of a built-in level's three files.
    void AddDaily(const std::string& day, int builtIn) {
        for (const game::LevelFile* file :
             {&game::kDifferenceDataFile, &game::kPictureFile, &game::kOverlayFile})
            Link(BuiltIn(*file, builtIn),
                 dailies() / file->request / (day + std::string(file->extension)));
    }
    void AddLevels(int first, int last) {
        for (int id = first; id <= last; ++id) AddLevel(id);
    }
    // Replaces or adds one file ("png/21.png") with these bytes.
    void Put(const std::string& relative, std::string_view bytes) {
        PutAt(levels() / relative, bytes);
    }
    void PutDaily(const std::string& relative, std::string_view bytes) {
        PutAt(dailies() / relative, bytes);
    }
    void PutAt(const std::filesystem::path& path, std::string_view bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::remove(path);
        engine::files::WriteAtomically(path, bytes);
    }
    void Remove(const std::string& relative) { std::filesystem::remove(levels() / relative); }
    void RemoveDaily(const std::string& relative) { std::filesystem::remove(dailies() / relative); }
    void SetMaxLevel(std::string_view text) {
        std::filesystem::create_directories(root() / "diff");
        engine::files::WriteAtomically(root() / "diff" / "max_level", text);
    }

    // What the server holds for a level file ("thumb/21.jpg").
    engine::Bytes Served(const std::string& relative) const {
        return engine::files::ReadBytes(levels() / relative).value_or(engine::Bytes{});
    }
    // What the server holds for a daily file ("jpg/0703.jpg").
    engine::Bytes ServedDaily(const std::string& relative) const {
        return engine::files::ReadBytes(dailies() / relative).value_or(engine::Bytes{});
    }

private:
    // Where a built-in level's file is among the assets.
    std::filesystem::path BuiltIn(const game::LevelFile& file, int id) const {
        return assets_ / (file.ResourceName(id) + std::string(file.extension));
    }
    void Link(const std::filesystem::path& source, const std::string& relative) {
        Link(source, levels() / relative);
    }
    void Link(const std::filesystem::path& source, const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::remove(path);
        std::filesystem::create_symlink(source, path);
    }

    std::filesystem::path assets_;
    TempDir dir_;
};

}  // namespace testing_support
