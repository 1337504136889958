#pragma once
// Where a level's files are: the one table the download queue, the board's loader, the
// library's thumbnails and the tests share.
//
//   kPictureFile.DiskPath(21)          // "jpgs/21.jpg" in the data folder
//   kPictureFile.RequestPath(21)       // "jpg/21.jpg" after StaticData::baseUrl
//   kPictureFile.ResourceName(5)       // "Levels/jpg/05", a built-in resource
//   ReadLevelFiles(21)                 // the three files a board needs, wherever they are
//
// A level is four files: its difference data, its photograph, its library thumbnail and its
// overlay (the changed parts over transparency, laid onto the photograph for the lower
// picture). A built-in level's are resources named by two digits below 10 ("05", then
// "10", "112"); a downloaded level's sit in the data folder, one folder per kind, under the
// plain number. A built-in difference file wins over one in the data folder.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Files.h"

namespace game {

struct LevelFile {
    enum class Kind { DifferenceData, Picture };
    std::string_view request;   // on the content server: "json/", then the id and `extension`
    std::string_view folder;    // in the data folder: "jsons/", then the id and `extension`
    std::string_view resource;  // built in: "Levels/json/", then BuiltInName(id)
    std::string_view extension;
    Kind kind;
    int index;  // its place in kLevelFiles, 0 to 3

    std::string RequestPath(int id) const;   // "json/21.json"
    std::string DiskPath(int id) const;      // "jsons/21.json"
    std::string ResourceName(int id) const;  // "Levels/json/21", without extension
};

// In the order they are downloaded.
inline constexpr LevelFile kDifferenceDataFile{
    "json/", "jsons/", "Levels/json/", ".json", LevelFile::Kind::DifferenceData, 0};
inline constexpr LevelFile kPictureFile{
    "jpg/", "jpgs/", "Levels/jpg/", ".jpg", LevelFile::Kind::Picture, 1};
inline constexpr LevelFile kThumbnailFile{
    "thumb/", "thumbs/", "Thumbs_256/", ".jpg", LevelFile::Kind::Picture, 2};
inline constexpr LevelFile kOverlayFile{
    "png/", "pngs/", "Levels/png/", ".png", LevelFile::Kind::Picture, 3};
inline constexpr std::array<LevelFile, 4> kLevelFiles = {kDifferenceDataFile, kPictureFile,
                                                         kThumbnailFile, kOverlayFile};

// The built-in resource name of a numbered level: 01..09, then 10, 11, ...
std::string BuiltInName(int levelId);
// The level ships with the game (its difference file is a resource).
bool IsBuiltIn(int levelId);
// The level can be opened: built in, or its difference data, picture and overlay are in
// the data folder.
bool HasLevelFiles(int levelId);

// What a board needs of a numbered level, read from the resources when it is built in,
// else from the data folder; a file that is missing or unreadable is nothing.
struct LevelFileContents {
    bool builtIn = false;
    std::optional<std::string> differences;
    std::optional<engine::Bytes> picture;
    std::optional<engine::Bytes> overlay;
};
LevelFileContents ReadLevelFiles(int levelId);

}  // namespace game
