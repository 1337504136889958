// The phone's entry point. SDL's activity (android/) loads libmain.so and calls SDL_main on
// a thread of its own, which is the game's main thread from then on. The wiring mirrors
// main.cpp with the phone's services in place of the desktop's stand-ins:
//   - the native bridge over JNI, loading classes through the activity's class loader, and
//     GameMessages.send bound to the queue handed over between frames;
//   - the screen's edges the system draws over (the display cutout, the navigation and
//     gesture bars) as the activity last reported them, kept within the screen, answered
//     by the window backend as the desktop's --safe-area is;
//   - the data folder in the app's internal storage (removed with the app, never shared);
//   - the built-in resources unpacked from the package into internal storage;
//   - the device language from the phone's preferred locales.
// Pause, resume, focus and the back key reach the engine through SDL's events, read by the
// window backend as on desktop.
#include <SDL.h>
#include <jni.h>
#include <unicode/putil.h>

#include <optional>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "app/SystemBrowser.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/io/DataFolder.h"
#include "engine/locale/Culture.h"
#include "engine/runtime/Engine.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Settings.h"
#include "game/state/StaticData.h"
#include "platform/AppInfo.h"
#include "platform/AppSettings.h"
#include "platform/EventLog.h"
#include "platform/WebPages.h"
#include "platform/android/AndroidLog.h"
#include "platform/android/AssetUnpacker.h"
#include "platform/android/InboundMessages.h"
#include "platform/android/JniBridge.h"
#include "platform/desktop/LoggedAnalytics.h"

namespace {

using platform::android::InboundMessages;

// The activity's class loader: it sees the app's classes and its libraries' (the maker's
// SDK), which FindClass on this native thread would not.
jobject ActivityClassLoader(JNIEnv* env) {
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return nullptr;
    jclass type = env->GetObjectClass(activity);
    jmethodID getClassLoader =
        env->GetMethodID(type, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getClassLoader ? env->CallObjectMethod(activity, getClassLoader) : nullptr;
    platform::android::TakeException(env);
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(activity);
    return loader;
}

// "pt-BR" from the phone's first preferred locale; "" when it gives none.
std::string DeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    if (locales && locales[0].language) {
        language = locales[0].language;
        if (locales[0].country) language += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    return language;
}

// The window backend answers with the activity's latest insets, kept within the screen.
void FollowSafeArea(engine::Engine& engine) {
    if (auto* window = dynamic_cast<engine::sdl::SdlBackend*>(&engine.backend()))
        window->SetSafeArea(InboundMessages::Process().SafeArea(engine.screenSize()));
}

// The game's pages open in the phone's browser.
class PhoneBrowser : public platform::UrlOpener {
public:
    void Open(const std::string& url) override { app::OpenInSystemBrowser(url); }
};

}  // namespace

int main(int, char**) {
    // Before anything can write a line: a phone discards stderr.
    engine::log::SetSink(platform::android::SystemLogSink());
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) return 1;

    const std::filesystem::path internal = SDL_AndroidGetInternalStoragePath();
    const platform::AppInfo& info = platform::AppInfo::Get();
    const auto assets = platform::android::UnpackAssets(
        "", internal, info.version + "-" + std::to_string(info.versionCode), nullptr);
    if (!assets) return 1;  // reported; the package is damaged
    // ICU's data, cut down to the game's languages, is one of the packed files.
    u_setDataDirectory((*assets / "icu").c_str());

    jobject loader = ActivityClassLoader(env);
    platform::android::JniBridge bridge(vm, loader);
    if (loader) {
        if (jclass messages = bridge.LoadClass(env, platform::android::kGameMessagesClass))
            InboundMessages::Bind(env, messages, nullptr);
        env->DeleteLocalRef(loader);
    }
    platform::NativeBridge::SetCurrent(&bridge);

    const platform::AppSettings settings = platform::AppSettings::Load({});
    Skelvane::Settings::Apply(settings);
    game::StaticData::SetBaseAddress(settings.contentBaseUrl);
    platform::WebPages::SetHost(settings.webHost);
    PhoneBrowser browser;
    platform::WebPages::SetOpener(&browser);
    engine::Culture::SetSystemLanguageOverride(DeviceLanguage());

    app::AppOptions options;
    options.dataDir = internal / "data";
    app::AppSetup setup;
    setup.assetRoots = {*assets};
    // Until the analytics services are wired on the phone, what the game sends is written to
    // the event log in the data folder, as on desktop.
    std::optional<platform::EventLog> log;
    std::optional<platform::desktop::LoggedTracker> tracker;
    std::optional<platform::desktop::LoggedProgression> progression;
    setup.start = [&](engine::Engine& engine) {
        log.emplace(engine.dataFolder().root() / platform::EventLog::kFileName);
        for (const platform::SettingInfo& setting : platform::AllSettings())
            if (setting.secret) log->AddSecret(settings.*(setting.field));
        tracker.emplace(*log);
        progression.emplace(*log);
        platform::AnalyticsSinks::Install(&*tracker, &*progression);
        game::RegisterScenes(engine);
        FollowSafeArea(engine);  // the first screen is laid out inside it too
        engine.LoadScene(0);
        engine.ApplyPendingSceneLoad();
    };
    setup.beforeFrame = [](engine::Engine& engine) {
        InboundMessages::Process().HandOver();
        FollowSafeArea(engine);
    };
    const int exitCode = app::RunApp(options, setup);
    platform::AnalyticsSinks::Install(nullptr, nullptr);
    platform::NativeBridge::SetCurrent(nullptr);
    platform::WebPages::SetOpener(nullptr);
    return exitCode;
}
