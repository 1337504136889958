#pragma once
// The engine: the running World (engine/core/World.h: every scene object, their routines,
// the clock), which it drives frame by frame; it loads scenes and holds the services of one
// run (input, preferences, resources, data folder, web client), installing each for its
// static facade (Time, Input, Preferences, Resources, DataFolder::Current, WebRequest::Get)
// while it runs. There is one current engine; game code reaches it through the facades or
// Engine::Current(); the engine's own areas below this one reach only the facades and the
// World.
//
// One frame:
//   1. the backend's events: focus, a changed screen size, back key, pointers (turned into
//      touches); queued inbound messages are delivered to their objects;
//   2. web transfers advance;
//   3. OnStart for components not started yet, then OnFrame for all;
//   4. frame routines whose wait is over resume;
//   5. end of frame: pending destructions, then a pending scene load;
//   6. the backend draws, unless nothing on screen changed;
//   7. the preference store is written if it changed.
//
// The services are declared here, not defined: a file that uses one includes its header
// (engine/io/Preferences.h, engine/media/Resources.h, ...), and one that makes an engine
// includes engine/runtime/EngineConfig.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class DataFolder;
class PreferenceStore;
class ResourceStore;
class WebClient;
struct EngineConfig;

class Engine : public World {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    Engine(Backend& backend, EngineConfig config);
    ~Engine() override;

    static Engine& Current();
    static bool HasCurrent();

    // --- objects -------------------------------------------------------------------
    // The World's: CreateObject, Instantiate, Destroy, Find, roots, BuildScope.

    // --- scenes --------------------------------------------------------------------
    // Scenes get list positions in the order they are registered.
    void RegisterScene(std::string name, SceneBuilder builder);
    // Takes effect at the end of the frame; objects kept across scenes stay.
    void LoadScene(std::string_view name);
    void LoadScene(int index);
    const std::string& activeScene() const { return activeScene_; }
    // Builds a pending scene load now (for start-up, before the first frame).
    void ApplyPendingSceneLoad();

    // --- frames --------------------------------------------------------------------
    void RunFrame();
    void RunFrames(int count);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The app is going away (its window closed, the process told to end, a run's last
    // frame done): it gets what a phone's pause gets before the process ends. Every
    // component hears that focus is lost, even when it was lost before (play may have gone
    // on since), then the preference store is written. Call once, after the last frame.
    void Shutdown();

    // Queued for delivery at the start of the next frame to every component of the named
    // object (the native bridge's inbound messages). Main thread only: a bridge whose
    // messages arrive on another thread hands them over first.
    void PostMessage(std::string objectName, std::string method, std::string argument);

    // --- services ------------------------------------------------------------------
    Backend& backend() { return backend_; }
    const TouchTracker& touches() const { return input_.touches(); }
    // The touches the game reads: all of them but those of fingers put down while a screen
    // covered the game (CoversGame).
    const std::vector<Touch>& gameTouches() const { return input_.gameTouches(); }
    // CoversGame's count of covering screens.
    void SetCovering(bool covering) { input_.SetCovering(covering); }
    // A screen covers the game: the back key is that screen's, not the game's.
    bool covered() const { return input_.covered(); }
    bool backKeyDown() const { return input_.backKeyDown(); }
    bool hasFocus() const { return hasFocus_; }
    Vec2i screenSize() const override;
    SafeInsets safeArea() const;
    double realTime() const override;
    // Whether the backend drew the last frame (an unchanged screen is not drawn again).
    bool lastFrameDrawn() const { return lastFrameDrawn_; }
    PreferenceStore& preferences() { return *preferences_; }
    ResourceStore& resources() { return *resources_; }
    const DataFolder& dataFolder() const { return *dataFolder_; }
    WebClient& web() { return *web_; }

private:
    void DeliverMessages();
    // Calls `handler` on every created component whose object is not being destroyed.
    void TellComponents(const std::function<void(Component&)>& handler);
    void StartAndUpdate();
    void EndOfFrame();
    void FollowScreenWithSprites();

    Backend& backend_;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<WebClient> web_;
    InputState input_;
    float spriteTexelsPerUnit_;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    std::vector<SceneEntry> scenes_;
    int pendingScene_ = -1;
    std::string activeScene_;

    struct Message {
        std::string object, method, argument;
    };
    std::vector<Message> messages_;

    bool hasFocus_ = true;
    Vec2i screenSize_;  // as the components last laid themselves out
    bool quitRequested_ = false;
    bool lastFrameDrawn_ = false;
};

}  // namespace engine
