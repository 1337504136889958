/*
 * Decides whether to ask for a rating, then fills in the texts, collects the star images and opens
 * the popup. The chosen star is kept in currentRating_, which Rate reads to decide on the review
 * prompt before closing.
 */
#include "game/popups/RateManager.h"

#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/services/Analytics.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/SkelvaneManager.h"

namespace game {

void RateManager::ShowRate() {
    if (engine::Preferences::HasKey(kHasRatedKey) || Skelvane::Analytics::firstOpenEver ||
        engine::Time::realtimeSinceStartup() < kLeastSecondsPlayed)
        return;
    if (const LanguageManager* texts = LanguageManager::instance.get()) {
        LanguageManager::SetLabel(rateBtnText, texts->rate.text());
        LanguageManager::SetLabel(rateDescr, texts->rating_desc.text());
    }
    if (rateBtn) rateBtn->SetActive(false);
    // The popup can open again after being closed unrated; without clearing, the same stars would
    // be listed twice.
    starImgs.clear();
    if (starContainer)
        for (engine::Image* star : starContainer->GetComponentsInChildren<engine::Image>(true))
            starImgs.push_back(star->handle<engine::Image>());
    if (rateCanvas) rateCanvas->sortingOrder = 10;
    if (animator) animator->Show();
}

void RateManager::PressStar(int amount) {
    currentRating_ = amount;
    // Stars count from 1 and the list from 0: an amount of 3 fills indices 0 to 2 and empties 3
    // and 4. The size check covers a list with fewer images.
    for (int k = 1; k <= kStars && k <= static_cast<int>(starImgs.size()); ++k)
        if (engine::Image* star = starImgs[k - 1].get())
            star->sprite = k <= amount ? fullSprite : emptySprite;
    if (rateBtn) rateBtn->SetActive(true);
}

void RateManager::Rate() {
    // Stored whatever the rating, so a low one also stops later requests.
    engine::Preferences::SetInt(kHasRatedKey, 1);
    if (currentRating_ >= kLeastRatingForReview) SkelvaneManager::ShowNativeReview();
    CloseRateContainer();
}

void RateManager::CloseRateContainer() {
    AudioManager::PlayInterfaceSound(Sounds::Button);
    if (animator) animator->Close();
}

}  // namespace game
