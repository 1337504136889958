/*
 * Copies the install's analytics identifiers into static strings; SkelvaneManager::Initialize
 * reads the two keys from them, so Apply has to run before it.
 */
#include "game/services/Settings.h"

#include "platform/AppSettings.h"

namespace Skelvane {

void Settings::Apply(const platform::AppSettings& settings) {
    androidTrackingCode = settings.trackingCode;
    iOSTrackingCode = settings.trackingCode;
    gameKey = settings.analyticsGameKey;
    secretKey = settings.analyticsSecretKey;
}

void Settings::Reset() {
    gameCode.clear();
    androidTrackingCode.clear();
    iOSTrackingCode.clear();
    gameKey.clear();
    secretKey.clear();
}

}  // namespace Skelvane
