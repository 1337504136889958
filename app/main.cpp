// Second Look: picks a backend, wires the platform stand-ins and the game, and runs frames.
#include <cstdio>
#include <optional>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "app/SystemBrowser.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/locale/Culture.h"
#include "engine/runtime/Engine.h"
#include "game/kit/Art.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Settings.h"
#include "game/state/StaticData.h"
#include "platform/WebPages.h"
#include "platform/desktop/DesktopServices.h"

int main(int argc, char** argv) {
    const app::AppOptions options = app::ParseOptions({argv + 1, argv + argc});
    if (!options.error.empty()) {
        engine::log::Error("secondlook: %s\n%s", options.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }

    app::AppSetup setup;
    setup.assetRoots = game::AssetRoots();
    // The art is drawn for a screen 2560 pixels high; a smaller one gets it decoded smaller.
    setup.spriteTexelsPerUnit = game::art::kPixelsPerUnit;
    setup.exitWhenSaved = true;
    // What the phone would give: the native SDK and the analytics services, on desktop
    // writing events.jsonl in the data folder. They outlive the engine.
    const platform::AppSettings settings = platform::AppSettings::Load(options.settingsFile);
    for (const std::string& warning : settings.warnings)
        engine::log::Warn("secondlook: %s", warning.c_str());
    Skelvane::Settings::Apply(settings);
    game::StaticData::SetBaseAddress(settings.contentBaseUrl);
    platform::WebPages::SetHost(settings.webHost);
    if (!options.language.empty()) engine::Culture::SetSystemLanguageOverride(options.language);
    if (!options.date.empty())
        engine::Culture::SetDateOverride(engine::Culture::ParseDate(options.date));
    std::optional<platform::desktop::DesktopServices> services;
    setup.start = [&](engine::Engine& engine) {
        services.emplace(engine.dataFolder().root(), options.sdkFile, settings);
        for (const std::string& warning : services->warnings())
            engine::log::Warn("secondlook: %s", warning.c_str());
        if (!options.headless) services->browser().systemBrowser = app::OpenInSystemBrowser;
        game::RegisterScenes(engine);
        if (options.level > 0) {
            if (!game::OpenLevelDirectly(engine, options.level))
                engine::log::Error("secondlook: level %d is locked", options.level);
        } else {
            engine.LoadScene(0);
        }
        engine.ApplyPendingSceneLoad();
    };
    return app::RunApp(options, setup);
}
