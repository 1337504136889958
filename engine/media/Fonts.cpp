#include "engine/media/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
}

// Fonts come from the resources of the running engine; a later engine (tests run many)
// searches again only when the first found none.
void FontLibrary::Load() {
    if (!Engine::HasCurrent()) return;
    const Engine& engine = Engine::Current();
    if (sans_ || loadedFor_ == &engine) return;
    loadedFor_ = &engine;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "text: %s\n", TTF_GetError());
        return;
    }
    const ResourceStore& resources = Engine::Current().resources();
    sans_ = resources.LoadBytes(kSans);
    sansBold_ = resources.LoadBytes(kSansBold);
    fallback_ = resources.LoadBytes(kFallback);
    korean_ = resources.LoadBytes(kKorean);
    if (!sans_) std::fprintf(stderr, "text: no font %s in the resources\n", kSans);
}

bool FontLibrary::ready() {
    Load();
    return sans_.has_value();
}

FontLibrary::Face FontLibrary::FaceFor(char32_t codepoint) {
    if (auto it = faceOf_.find(codepoint); it != faceOf_.end()) return it->second;
    Face chosen = Face::Sans;  // when no font has it, the box of the main font shows
    for (Face face : {Face::Sans, Face::Fallback, Face::Korean}) {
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
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;

    const Bytes* bytes = &*sans_;
    bool synthesiseBold = false;
    const std::optional<Bytes>& other = face == Face::Fallback ? fallback_ : korean_;
    if (face != Face::Sans) {
        if (!other) return nullptr;
        bytes = &*other;
        synthesiseBold = bold;
    } else if (bold) {
        if (sansBold_) bytes = &*sansBold_;
        synthesiseBold = !sansBold_;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font && synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.emplace(key, font);
    return font;
}

}  // namespace engine
