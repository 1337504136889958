/*
 * Takes scenes, objects and components through their life on a headless engine and checks which
 * handlers run and in what order. Recorder appends its calls to the global g_events, which the
 * fixture clears before each test and several tests clear again after their setup, so an expected
 * vector pins both the calls and their order. Scene loads, messages, focus and screen size are
 * requested first and looked for after a RunFrame or, for a scene, an ApplyPendingSceneLoad.
 */
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/runtime/Engine.h"
#include "tests/support/HeadlessEngine.h"

namespace {

std::vector<std::string> g_events;

// Records every handler call, tagged with its object's name.
class Recorder : public engine::Component {
public:
    int wiredValue = 0;
    // Starts at -1 so that a handler that never ran can be told from one that ran before the
    // wiring, which would copy 0.
    int seenAtCreation = -1;

protected:
    void OnCreate() override {
        seenAtCreation = wiredValue;
        g_events.push_back("create " + gameObject().name);
    }
    void OnStart() override { g_events.push_back("start " + gameObject().name); }
    void OnActivate() override { g_events.push_back("activate " + gameObject().name); }
    void OnDeactivate() override { g_events.push_back("deactivate " + gameObject().name); }
    void OnFocus(bool focus) override {
        g_events.push_back(std::string(focus ? "focus " : "blur ") + gameObject().name);
    }
    void OnScreenResize() override {
        const engine::Vec2i size = engine::Engine::Current().screenSize();
        g_events.push_back("resize " + std::to_string(size.x) + "x" + std::to_string(size.y) + " " +
                           gameObject().name);
    }
    bool OnMessage(std::string_view method, const std::string& argument) override {
        g_events.push_back(std::string(method) + "(" + argument + ") " + gameObject().name);
        return true;
    }
};

// A long-lived component: one live instance per process, kept across scenes.
class Keeper : public engine::Component {
public:
    // A handle rather than a pointer: it reads false once its component is destroyed, so a later
    // Keeper can take the place.
    static engine::Handle<Keeper> instance;

protected:
    void OnCreate() override {
        if (instance) {
            engine::Engine::Current().Destroy(gameObject());
            // Destroy takes effect only at the end of a frame, so the object is still alive here.
            // Without the return, the newcomer would overwrite instance and be kept across scenes
            // too.
            return;
        }
        instance = handle<Keeper>();
        gameObject().KeepAcrossScenes();
    }
};
engine::Handle<Keeper> Keeper::instance;

struct SceneTest : ::testing::Test {
    void SetUp() override { g_events.clear(); }
    testing_support::HeadlessEngine h;
};

TEST_F(SceneTest, CreationWaitsForTheWholeBuildAndStartFollowsAllCreation) {
    h.engine.RegisterScene("Menu", [](engine::Engine& e) {
        auto& a = e.CreateObject("a");
        a.AddComponent<Recorder>().wiredValue = 7;  // wired after AddComponent
        auto& b = e.CreateObject("b", &a);
        b.AddComponent<Recorder>();
        g_events.push_back("built");
    });
    h.engine.LoadScene("Menu");
    // Builds the requested scene now, without a frame, so seenAtCreation can be read before the
    // first RunFrame.
    h.engine.ApplyPendingSceneLoad();
    auto* a = h.engine.Find("a")->GetComponent<Recorder>();
    EXPECT_EQ(a->seenAtCreation, 7);
    h.engine.RunFrame();
    // Each object is created and activated as a pair, parent before child, and the starts come
    // after the last pair.
    EXPECT_EQ(g_events, (std::vector<std::string>{"built", "create a", "activate a", "create b",
                                                  "activate b", "start a", "start b"}));
}

TEST_F(SceneTest, ActivationReachesTheWholeSubtreeButNotInactiveChildren) {
    auto& parent = h.engine.CreateObject("parent");
    auto& child = h.engine.CreateObject("child", &parent);
    auto& hidden = h.engine.CreateObject("hidden", &parent);
    // Switched off on its own account, so turning the parent off and on changes nothing for it and
    // its Recorder must stay silent.
    hidden.SetActive(false);
    child.AddComponent<Recorder>();
    hidden.AddComponent<Recorder>();
    g_events.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"deactivate child", "activate child"}));
}

TEST_F(SceneTest, SceneLoadKeepsSurvivorsAndTheSecondLongLivedInstanceDestroysItself) {
    // Both scenes share this builder, so the second load makes a new keeper beside the surviving
    // one.
    auto build = [](engine::Engine& e) {
        e.CreateObject("keeper").AddComponent<Keeper>();
        e.CreateObject("screen");
    };
    h.engine.RegisterScene("Menu", build);
    h.engine.RegisterScene("Board", build);
    // Scenes can be loaded by index as well as by name: 0 is the first one registered, Menu.
    h.engine.LoadScene(0);
    h.engine.ApplyPendingSceneLoad();
    engine::Handle<engine::GameObject> firstKeeper = h.engine.Find("keeper")->handle();
    engine::Handle<engine::GameObject> firstScreen = h.engine.Find("screen")->handle();

    h.engine.LoadScene("Board");
    EXPECT_EQ(h.engine.activeScene(), "Menu");  // at the end of the frame
    // The load happens within this frame: the old screen goes, the first keeper stays, and the new
    // keeper's OnCreate asks for its own destruction.
    h.engine.RunFrame();
    EXPECT_EQ(h.engine.activeScene(), "Board");
    EXPECT_FALSE(firstScreen);
    EXPECT_TRUE(firstKeeper);
    h.engine.RunFrame();  // the newcomer's destruction takes effect
    int keepers = 0;
    // The comparison adds 1 for each match. Find would give back a single object and so hide a
    // duplicate.
    for (auto& root : h.engine.roots()) keepers += root->name == "keeper";
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(Keeper::instance->gameObject().handle(), firstKeeper);
}

TEST_F(SceneTest, MessagesReachTheNamedObjectAtTheNextFrame) {
    h.engine.CreateObject("AdManager").AddComponent<Recorder>();
    g_events.clear();
    h.engine.PostMessage("AdManager", "OnRewardedLoaded", "yes");
    // No object has this name, so the message has no receiver. The frame must still deliver the
    // other one.
    h.engine.PostMessage("Nobody", "Ignored", "");
    EXPECT_TRUE(g_events.empty());
    h.engine.RunFrame();
    // Only the front is checked, since the object's first frame may record its start as well.
    EXPECT_EQ(g_events.front(), "OnRewardedLoaded(yes) AdManager");
}

TEST_F(SceneTest, FocusChangesReachEveryComponent) {
    h.engine.CreateObject("board").AddComponent<Recorder>();
    // Gets the start event out of the way, so that after the clear the next frame records just the
    // focus change.
    h.engine.RunFrame();
    g_events.clear();
    h.backend.SetFocus(false);
    h.engine.RunFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"blur board"}));
}

// Quitting is a phone's pause: focus is lost (again, when it was lost before: play may have
// gone on), then what was stored during it reaches the file.
TEST_F(SceneTest, ShutdownTellsEveryComponentFocusIsLostThenWritesThePreferences) {
    class Saver : public engine::Component {
        void OnFocus(bool focus) override {
            // Each loss of focus adds one, so the stored number tells how many were delivered: one
            // in the frame after SetFocus(false) and one from Shutdown make 2.
            if (!focus)
                engine::Preferences::SetInt("saved", engine::Preferences::GetInt("saved") + 1);
        }
    };
    h.engine.CreateObject("board").AddComponent<Recorder>();
    h.engine.CreateObject("saver").AddComponent<Saver>();
    h.engine.RunFrame();
    h.backend.SetFocus(false);
    h.engine.RunFrame();
    g_events.clear();
    h.engine.Shutdown();
    EXPECT_EQ(g_events, (std::vector<std::string>{"blur board"}));
    EXPECT_FALSE(h.engine.hasFocus());
    // A second store on the same path reads what reached the file, not what the engine's own store
    // holds in memory.
    const engine::PreferenceStore onDisk(h.engine.preferences().file());
    EXPECT_EQ(onDisk.GetInt("saved"), 2);
}

TEST_F(SceneTest, ANewScreenSizeReachesEveryComponentOnceAtTheNextFrame) {
    h.engine.CreateObject("board").AddComponent<Recorder>();
    h.engine.CreateObject("popup").AddComponent<Recorder>();
    h.engine.RunFrame();
    g_events.clear();
    h.backend.SetScreenSize({720, 1600});
    EXPECT_TRUE(g_events.empty());
    h.engine.RunFrame();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"resize 720x1600 board", "resize 720x1600 popup"}));
    g_events.clear();
    h.engine.RunFrame();  // the same size again: nothing to follow
    EXPECT_TRUE(g_events.empty());
}

TEST_F(SceneTest, TemplatesBuildBeforeCreationHandlersRun) {
    engine::ObjectTemplate popup{
        "popup", [](engine::GameObject& root) { root.AddComponent<Recorder>().wiredValue = 3; }};
    // Instantiate runs the builder on the new root before OnCreate, so the 3 assigned after
    // AddComponent is seen. The other order would give 0.
    auto& made = h.engine.Instantiate(popup);
    EXPECT_EQ(made.GetComponent<Recorder>()->seenAtCreation, 3);
    // A default-made template tests false, which lets code tell an unset one from a usable one.
    EXPECT_FALSE(engine::ObjectTemplate{});
}

}  // namespace
