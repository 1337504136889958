#pragma once
// The engine: owns every scene object, runs the frame loop, loads scenes, and holds the
// services of one run (input, preferences, resources, data folder, web client, routines).
// There is one current engine; game code reaches it through the static facades
// (Time, Input, Preferences, Resources) or Engine::Current().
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
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/io/WebRequest.h"
#include "engine/media/Resources.h"

namespace engine {

struct EngineConfig {
    std::filesystem::path dataDir;
    std::vector<std::filesystem::path> assetRoots;
    std::uint32_t randomSeed = 0;  // 0: seeded from the clock
    // File pixels per canvas unit the sprites are drawn for. Sprites are then decoded at
    // the size the screen shows them (never above their files' size), and again when the
    // screen grows. 0: at their files' size.
    float spriteTexelsPerUnit = 0;
    // A PEM file of the authorities the web client trusts instead of the system's (a
    // test's own); empty: the system's.
    std::filesystem::path certificateAuthorities{};
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    Engine(Backend& backend, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- objects -------------------------------------------------------------------
    // A new active object under `parent`, or a root of the current scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const ObjectTemplate& recipe, GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void Destroy(GameObject& object);
    // The first active object with this name, searched depth-first from the roots.
    GameObject* Find(std::string_view name) const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Inside a build (a scene or a template), creation handlers wait until the whole build
    // is done, so the builder can wire every field first.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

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
    const TouchTracker& touches() const { return touches_; }
    // The touches the game reads: all of them but those of fingers put down while a screen
    // covered the game (CoversGame).
    const std::vector<Touch>& gameTouches() const { return gameTouches_; }
    // CoversGame's count of covering screens.
    void SetCovering(bool covering) { coverings_ += covering ? 1 : -1; }
    // A screen covers the game: the back key is that screen's, not the game's.
    bool covered() const { return coverings_ > 0; }
    bool backKeyDown() const { return backKeyDown_; }
    bool hasFocus() const { return hasFocus_; }
    Vec2i screenSize() const { return backend_.ScreenSize(); }
    SafeInsets safeArea() const { return backend_.SafeArea(); }
    // The screen in canvas units: 1000 high.
    Vec2 screenSizeUI() const;
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    double realTime() const { return backend_.RealTime(); }
    std::uint64_t frameCount() const { return frame_; }
    // Whether the backend drew the last frame (an unchanged screen is not drawn again).
    bool lastFrameDrawn() const { return lastFrameDrawn_; }
    std::mt19937& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    PreferenceStore& preferences() { return *preferences_; }
    ResourceStore& resources() { return *resources_; }
    const DataFolder& dataFolder() const { return dataFolder_; }
    WebClient& web() { return *web_; }

private:
    friend class GameObject;
    friend class Component;

    void Attach(GameObject& object, std::shared_ptr<Component> c);
    void Create(Component& c);
    void DeliverMessages();
    void SortGameTouches();
    // Calls `handler` on every created component whose object is not being destroyed.
    void TellComponents(const std::function<void(Component&)>& handler);
    void StartAndUpdate();
    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void FollowScreenWithSprites();
    void ReleaseSubtree(GameObject& object);
    std::shared_ptr<GameObject> Detach(GameObject& object);

    Backend& backend_;
    DataFolder dataFolder_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<WebClient> web_;
    RoutineScheduler routines_;
    TouchTracker touches_;
    std::vector<Touch> gameTouches_;
    int coverings_ = 0;
    std::vector<int> coveredFingers_;
    std::mt19937 random_;
    float spriteTexelsPerUnit_;

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<Component>> components_;  // in creation order
    std::vector<Component*> awaitingCreation_;
    std::vector<Handle<GameObject>> destroyQueue_;
    int buildDepth_ = 0;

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

    float deltaTime_ = 0;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    bool backKeyDown_ = false;
    bool hasFocus_ = true;
    Vec2i screenSize_;  // as the components last laid themselves out
    bool quitRequested_ = false;
    bool lastFrameDrawn_ = false;
};

}  // namespace engine
