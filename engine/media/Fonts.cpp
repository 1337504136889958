/*
 * Opens fonts by face, weight and pixel size from the resources and keeps them, and picks the face
 * that can draw a given character. FaceFor asks Font for each candidate face; Font makes sure
 * SDL_ttf and the main font are ready, then gets the file's stream from File. One stream per font
 * file serves every size opened from it, so the streams stay open until Clear.
 */
#include "engine/media/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/media/Resources.h"

namespace engine {

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    Clear();
    if (TTF_WasInit()) TTF_Quit();
}

// Fonts close before the streams they read from: they were opened without ownership of the stream
// (the 0 given to TTF_OpenFontRW). Resetting each file also forgets where it was searched, so the
// same store is searched again.
void FontLibrary::Clear() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    faceOf_.clear();
    for (FontFile* file : {&sans_, &sansBold_, &fallback_, &korean_}) {
        if (file->stream) SDL_RWclose(file->stream);
        *file = {};
    }
}

FontLibrary::FontFile FontLibrary::*FontLibrary::FileOf(Face face, bool bold) {
    switch (face) {
        case Face::Sans:
            return bold ? &FontLibrary::sansBold_ : &FontLibrary::sans_;
        case Face::Fallback:
            return &FontLibrary::fallback_;
        case Face::Korean:
            break;
    }
    return &FontLibrary::korean_;
}

bool FontLibrary::loaded(Face face) const {
    return (this->*FileOf(face, false)).stream != nullptr;
}

// Fonts come from the resources of the running engine; a later engine's store (tests run
// many) searches again for a file the first did not find.
SDL_RWops* FontLibrary::File(Face face, bool bold) {
    FontFile& file = this->*FileOf(face, bold);
    const ResourceStore* resources = Resources::store();
    if (!file.stream && resources && file.searchedIn != resources) {
        file.searchedIn = resources;
        // Indexed by the value of Face, so the names must stay in the enum's order.
        static constexpr const char* kNames[] = {kSans, kFallback, kKorean};
        const char* name = face == Face::Sans && bold ? kSansBold : kNames[static_cast<int>(face)];
        const auto path = resources->Find(name);
        file.stream = path ? SDL_RWFromFile(path->c_str(), "rb") : nullptr;
        // Only the regular main font is reported, as no other font can be opened without it. The
        // search is remembered per store, so the message does not repeat at every call.
        if (!file.stream && face == Face::Sans && !bold)
            log::Error("text: no font %s in the resources", kSans);
    }
    return file.stream;
}

bool FontLibrary::ready() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::Error("text: %s", TTF_GetError());
        return false;
    }
    return File(Face::Sans, false) != nullptr;
}

namespace {
bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
}
}  // namespace

FontLibrary::Face FontLibrary::FaceFor(char32_t codepoint) {
    if (auto it = faceOf_.find(codepoint); it != faceOf_.end()) return it->second;
    Face chosen = Face::Sans;  // when no font has it, the box of the main font shows
    // Hangul tries the Korean face before the fallback, other characters the reverse: U+AC00 goes
    // Sans, Korean, Fallback, and U+4E00 goes Sans, Fallback, Korean.
    const Face eastAsian[2] = {IsHangul(codepoint) ? Face::Korean : Face::Fallback,
                               IsHangul(codepoint) ? Face::Fallback : Face::Korean};
    for (Face face : {Face::Sans, eastAsian[0], eastAsian[1]}) {
        // Which glyphs a font has does not depend on its size, so one small size serves for
        // asking.
        TTF_Font* font = Font(face, false, 16);
        if (font && TTF_GlyphIsProvided32(font, codepoint)) {
            chosen = face;
            break;
        }
    }
    faceOf_.emplace(codepoint, chosen);
    return chosen;
}

TTF_Font* FontLibrary::Font(Face face, bool bold, int pixelSize) {
    if (!ready()) return nullptr;
    // Clamped before the key is made, so 1024 and 5000 share one open font.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;

    // Only the main face has a bold file; the others are made bold by the renderer.
    SDL_RWops* file = File(face, bold && face == Face::Sans);
    bool synthesiseBold = bold && face != Face::Sans;
    // Without a bold file the regular one is opened and thickened by style. Bold is part of the
    // key, so that style never touches the regular font of the same size.
    if (!file && face == Face::Sans) {
        file = File(Face::Sans, false);
        synthesiseBold = bold;
    }
    if (!file) return nullptr;
    // A font reads from where the file stands when it is opened: its start.
    TTF_Font* font =
        SDL_RWseek(file, 0, RW_SEEK_SET) == 0 ? TTF_OpenFontRW(file, 0, pixelSize) : nullptr;
    if (font && synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is kept as nullptr and not tried again until Clear.
    open_.emplace(key, font);
    return font;
}

}  // namespace engine
