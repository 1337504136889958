#pragma once
// The game's fonts, opened from the built-in resources at every pixel size in use: DejaVu
// Sans for Latin, Greek and Cyrillic, Droid Sans Fallback for Chinese and Japanese, Nanum
// Gothic for Korean (the fallback font has almost no Hangul). A character takes the first
// of them that has it, Hangul trying the Korean font before the fallback one. Each font
// file is opened the first time a text needs it, and read from as its glyphs are needed,
// never held whole: a player who reads English never loads the 9 MB of East Asian fonts,
// nor more than the glyphs and tables in use of the others. Works without a window, so text
// can be measured in headless runs.
#include <map>
#include <tuple>

typedef struct _TTF_Font TTF_Font;
typedef struct SDL_RWops SDL_RWops;

namespace engine {

class FontLibrary {
public:
    enum class Face { Sans, Fallback, Korean };

    // The fonts of the current engine's resources (opened on first use).
    static FontLibrary& Get();
    ~FontLibrary();

    // Fonts found; without them text measures as nothing and draws nothing.
    bool ready();
    // The face that has a glyph for this character (Sans when neither has one).
    Face FaceFor(char32_t codepoint);
    TTF_Font* Font(Face face, bool bold, int pixelSize);
    // Whether a face's file has been opened.
    bool loaded(Face face) const;
    // Closes every font and file; they are opened again when a text needs them.
    void Clear();

    // Resource names of the font files.
    static constexpr const char* kSans = "Fonts/DejaVuSans";
    static constexpr const char* kSansBold = "Fonts/DejaVuSans-Bold";
    static constexpr const char* kFallback = "Fonts/DroidSansFallbackFull";
    static constexpr const char* kKorean = "Fonts/NanumGothic";

private:
    FontLibrary() = default;
    // A font file, opened on first use; nullptr when it is not in the resources.
    SDL_RWops* File(Face face, bool bold);

    struct FontFile {
        const void* searchedIn = nullptr;  // the resource store that was searched
        // Shared by the file's fonts at every size: each read of the font engine says
        // where it reads from. Texts are laid out on the main thread only.
        SDL_RWops* stream = nullptr;
    };
    static FontFile FontLibrary::*FileOf(Face face, bool bold);
    FontFile sans_, sansBold_, fallback_, korean_;
    std::map<std::tuple<Face, bool, int>, TTF_Font*> open_;
    std::map<char32_t, Face> faceOf_;
};

}  // namespace engine
