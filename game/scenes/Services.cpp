/*
 * Creates the process-wide services, testing each one's instance pointer first so that a repeated
 * call skips those already present. The pointers are only read here, never set. Audio comes last
 * because its clips are filled in only when its manager is newly created.
 */
#include "game/scenes/Services.h"

#include "engine/media/Audio.h"
#include "engine/runtime/Engine.h"
#include "game/kit/Art.h"
#include "game/level/DailyManager.h"
#include "game/level/DownloadManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/shop/HintPopupLayout.h"
#include "game/shop/Purchaser.h"

namespace game {

namespace {
// Needs a current audio device; the view is copied into a string for the loader.
AudioManager::Clip Clip(std::string_view name) {
    return engine::AudioDevice::Current().Load(std::string(name));
}
}  // namespace

void AddLongLivedServices(engine::Engine& engine) {
    if (!LanguageManager::instance)
        engine.CreateObject("LanguageManager").AddComponent<LanguageManager>();
    if (!DownloadManager::instance)
        engine.CreateObject("DownloadManager").AddComponent<DownloadManager>();
    if (!DailyManager::instance) engine.CreateObject("DailyManager").AddComponent<DailyManager>();
    if (!Purchaser::instance) {
        engine::GameObject& store = engine.CreateObject("Purchaser");
        // The scope must open before the component is added and stay open until the template is
        // assigned; it closes at the end of this block.
        engine::Engine::BuildScope scope(engine);  // the template is set before it starts
        store.AddComponent<Purchaser>().restorePopupTemplate = RestorePopupTemplate();
    }
    // This leaves the whole function, so a service added below would be skipped whenever audio
    // already exists.
    if (AudioManager::instance) return;  // its clips are loaded once per process
    auto& audio = engine.CreateObject("AudioManager").AddComponent<AudioManager>();
    audio.button = Clip(art::sounds::kButton);
    audio.coins = Clip(art::sounds::kCoins);
    audio.back = Clip(art::sounds::kBack);
    audio.hint = Clip(art::sounds::kHint);
    audio.mistake = Clip(art::sounds::kMistake);
    audio.popup = Clip(art::sounds::kPopup);
    audio.victory = Clip(art::sounds::kVictory);
    audio.diff = Clip(art::sounds::kDiff);
    for (std::string_view note : art::sounds::kDifferenceNotes)
        audio.differences.push_back(Clip(note));
    // Songs are appended in list order, so reordering the list reorders the clips.
    for (std::string_view song : art::sounds::kMusic) audio.musicClips.push_back(Clip(song));
}

}  // namespace game
