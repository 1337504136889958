// Messages sent by Java threads reach scene objects on the main thread, at the start of the
// frame after they were sent, through the app's own frame loop. The activity's insets reach
// the queue whenever Java reports them, kept within the screen.
#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "app/AppRunner.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "platform/android/InboundMessages.h"
#include "platform/android/JniBridge.h"
#include "tests/platform/android/TestJvm.h"
#include "tests/support/TempDir.h"

namespace {

using platform::android::InboundMessages;

// One message as the receiver saw it, with the facts about thread and timing taken at the moment
// of arrival.
struct Delivery {
    std::string method, argument;
    std::uint64_t frame;
    bool onMainThread;
    bool beforeFrameHandler;  // of the frame it arrived in
};

// Owned by the test and only referenced by the component, so it can still be read after RunApp has
// returned.
struct Record {
    std::vector<Delivery> deliveries;
    std::size_t waitingAfterSending = 0;  // in the queue when the sending frame went on
};

// The scene object "AdManager": asks the SDK, in its first frame, to send from a Java
// thread, and writes down what arrives, when, and where.
class Receiver : public engine::Component {
public:
    Receiver(std::shared_ptr<platform::NativeObject> sdk, Record& record)
        : sdk_(std::move(sdk)), record_(record) {}

protected:
    void OnFrame() override {
        // Noted before the early return, so that it is up to date in every frame and OnMessage can
        // compare against it.
        lastFrameHandled_ = engine::Time::frameCount();
        if (lastFrameHandled_ != 1) return;
        sdk_->Call("SendFromThread", {"AdManager", "OnRewardedLoaded", "広告 ready"});
        // No object has this name. It sits between two good messages to show that dropping it does
        // not hold up the one behind it.
        sdk_->Call("SendFromThread", {"Nobody", "Ignored", ""});
        sdk_->Call("SendFromThread", {"AdManager", "OnRewardedClosed", ""});
        // Counted within the same frame, before any hand-over can run: all three messages should
        // be queued by now and none delivered.
        record_.waitingAfterSending = InboundMessages::Process().waiting();
    }
    bool OnMessage(std::string_view method, const std::string& argument) override {
        const std::uint64_t frame = engine::Time::frameCount();
        record_.deliveries.push_back({std::string(method), argument, frame,
                                      std::this_thread::get_id() == mainThread_,
                                      lastFrameHandled_ < frame});
        return true;
    }

private:
    std::shared_ptr<platform::NativeObject> sdk_;
    Record& record_;
    std::uint64_t lastFrameHandled_ = 0;
    // The thread that builds the component counts as the main thread; the start callback below
    // builds it.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST(InboundMessages, AJavaThreadsMessageArrivesOnTheMainThreadAtTheStartOfTheNextFrame) {
    JNIEnv* env = testing_support::MainEnv();
    platform::android::JniBridge bridge(testing_support::TestJvm(), testing_support::ClassLoader());
    jclass messages = bridge.LoadClass(env, platform::android::kGameMessagesClass);
    // Java can call a native method only once it has an implementation, so the binding comes
    // before anything is sent.
    ASSERT_TRUE(InboundMessages::Bind(env, messages, nullptr));
    std::shared_ptr<platform::NativeObject> sdk =
        bridge.NewObject("tolvinara.skelvane.android.SkelvaneManager");
    ASSERT_TRUE(sdk);

    testing_support::TempDir data;
    app::AppOptions options;
    options.headless = true;
    options.fixedStep = true;
    // Frame 1 sends, frame 2 receives, and frame 3 leaves room for a repeated delivery to show up
    // in the log.
    options.frames = 3;
    options.dataDir = data.path();
    Record record;
    app::AppSetup setup;
    setup.start = [&](engine::Engine& engine) {
        engine.CreateObject("AdManager").AddComponent<Receiver>(sdk, record);
    };
    // The queue is emptied here and nowhere else in this test, ahead of the frame's own handlers.
    setup.beforeFrame = [](engine::Engine&) { InboundMessages::Process().HandOver(); };
    ASSERT_EQ(app::RunApp(options, setup), 0);

    EXPECT_EQ(record.waitingAfterSending, 3u) << "sent during a frame, they wait";
    const std::vector<Delivery>& log = record.deliveries;
    // An assertion that stops the test, since the entries are read by index below.
    ASSERT_EQ(log.size(), 2u);  // the one for a missing object is dropped
    EXPECT_EQ(log[0].method, "OnRewardedLoaded");
    EXPECT_EQ(log[0].argument, "広告 ready");
    EXPECT_EQ(log[1].method, "OnRewardedClosed");
    for (const Delivery& d : log) {
        SCOPED_TRACE(d.method);
        EXPECT_EQ(d.frame, 2u) << "sent in frame 1, due in frame 2";
        EXPECT_TRUE(d.onMainThread);
        EXPECT_TRUE(d.beforeFrameHandler);
    }
    EXPECT_EQ(testing_support::TakeJniWarnings(), std::vector<std::string>{});
}

TEST(InboundMessages, BindingAClassWithoutTheNativeMethodIsReported) {
    JNIEnv* env = testing_support::MainEnv();
    platform::android::JniBridge bridge(testing_support::TestJvm(), testing_support::ClassLoader());
    // A real class that loads well but lacks the native method, so the failure comes from the
    // binding and not from the loading.
    jclass other = bridge.LoadClass(env, "tolvinara.skelvane.android.SkelvaneManager");
    std::vector<std::string> problems;
    EXPECT_FALSE(
        InboundMessages::Bind(env, other, [&](const std::string& p) { problems.push_back(p); }));
    EXPECT_EQ(problems.size(), 1u);
    // A failed binding must also clear its Java exception, since most JNI calls are not allowed
    // while one is pending.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(testing_support::TakeJniWarnings(), std::vector<std::string>{});
}

// GameMessages.reportSafeArea, as the activity calls it.
void ReportSafeArea(JNIEnv* env, jclass messages, int top, int bottom, int left, int right) {
    jmethodID report = env->GetStaticMethodID(messages, "reportSafeArea", "(IIII)V");
    ASSERT_TRUE(report);
    env->CallStaticVoidMethod(messages, report, top, bottom, left, right);
    EXPECT_FALSE(env->ExceptionCheck());
}

constexpr engine::Vec2i kPhone{1080, 2340};

TEST(InboundMessages, InsetsReportedBeforeBindingArriveWhenBoundAndLaterOnesReplaceThem) {
    JNIEnv* env = testing_support::MainEnv();
    platform::android::JniBridge bridge(testing_support::TestJvm(), testing_support::ClassLoader());
    jclass messages = bridge.LoadClass(env, platform::android::kGameMessagesClass);
    ASSERT_TRUE(messages);
    InboundMessages& inbound = InboundMessages::Process();
    EXPECT_EQ(inbound.SafeArea(kPhone), engine::SafeInsets{}) << "none reported yet";
    // The window's first insets come before the game's main thread binds the methods.
    ReportSafeArea(env, messages, 136, 63, 0, 0);
    ASSERT_TRUE(InboundMessages::Bind(env, messages, nullptr));
    EXPECT_EQ(inbound.SafeArea(kPhone), (engine::SafeInsets{136, 63, 0, 0}));
    ReportSafeArea(env, messages, 136, 0, 20, 30);  // the navigation bar hidden
    EXPECT_EQ(inbound.SafeArea(kPhone), (engine::SafeInsets{136, 0, 20, 30}));
    EXPECT_EQ(testing_support::TakeJniWarnings(), std::vector<std::string>{});
}

TEST(InboundMessages, ReportedInsetsAreKeptWithinHalfTheScreenAcrossThem) {
    InboundMessages inbound;
    inbound.PostSafeArea({-5, INT_MIN, 540, 541});
    EXPECT_EQ(inbound.SafeArea(kPhone), (engine::SafeInsets{0, 0, 540, 540}));
    inbound.PostSafeArea({1171, INT_MAX, -1, 0});
    EXPECT_EQ(inbound.SafeArea(kPhone), (engine::SafeInsets{1170, 1170, 0, 0}));
    inbound.PostSafeArea({80, 48, 12, 16});
    EXPECT_EQ(inbound.SafeArea(kPhone), (engine::SafeInsets{80, 48, 12, 16}));
    // Against the screen it is asked with: a smaller one keeps them smaller.
    EXPECT_EQ(inbound.SafeArea({20, 100}), (engine::SafeInsets{50, 48, 10, 10}));
    EXPECT_EQ(inbound.SafeArea({0, 0}), engine::SafeInsets{}) << "no screen yet";
}

}  // namespace
