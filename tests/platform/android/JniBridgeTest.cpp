// The native bridge against a real Java VM: the test classes are compiled by javac during
// the build, one of them under the maker's SDK class name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/JniBridge.h"
#include "tests/platform/android/TestJvm.h"

namespace {

using platform::NativeArgs;
using platform::android::JniBridge;
using testing_support::TakeJavaCalls;

// Written with dots, as Java's class loaders take names; FindClass in the test support takes the
// same name with slashes.
constexpr const char* kSdk = "tolvinara.skelvane.android.SkelvaneManager";

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bridge is built here and not with the fixture, so that it can be given the VM, the
        // loader and a reporter that writes to this fixture's list.
        bridge.emplace(testing_support::TestJvm(), testing_support::ClassLoader(),
                       [this](const std::string& problem) { problems.push_back(problem); });
        sdk = bridge->NewObject(kSdk);
        ASSERT_TRUE(sdk);
        // The Java record belongs to the class and outlives a test in the shared VM, so anything
        // noted so far is dropped.
        TakeJavaCalls();
    }
    // Whatever happened, no Java exception may be left for the game's next JNI call, and
    // the VM's own JNI checks found nothing wrong.
    void TearDown() override {
        EXPECT_FALSE(testing_support::MainEnv()->ExceptionCheck());
        EXPECT_EQ(testing_support::TakeJniWarnings(), std::vector<std::string>{});
    }

    // The order matters: members are destroyed in reverse, so the object goes before its bridge,
    // and the list goes last because the bridge's reporter writes to it.
    std::vector<std::string> problems;
    std::optional<JniBridge> bridge;
    std::shared_ptr<platform::NativeObject> sdk;
};

TEST_F(JniBridgeTest, CallsReachJavaByNameWithTheSignatureOfTheirArguments) {
    struct Row {
        const char* name;
        const char* method;
        NativeArgs args;
        const char* javaSaw;
    };
    // The C++ type of each argument picks the Java type: 150 looks for a method taking an int,
    // "gold" for one taking a String.
    const Row rows[] = {
        {"no arguments", "ShowInterstitial", {}, "ShowInterstitial()"},
        {"an int", "Vibrate", {150}, "Vibrate(150)"},
        {"two texts in order",
         "SetFirebaseUserProperty",
         {"tier", "gold"},
         "SetFirebaseUserProperty(tier, gold)"},
        {"a float and a boolean", "Configure", {1.5f, true}, "Configure(1.5, true)"},
        {"every kind at once", "Mixed", {-7, "ok", 0.25f, false}, "Mixed(-7, ok, 0.25, false)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sdk->Call(row.method, row.args);
        // Comparing with a list of one also shows that the method ran exactly once.
        EXPECT_EQ(TakeJavaCalls(), std::vector<std::string>{row.javaSaw});
    }
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(JniBridgeTest, TextAnswersComeBackAndANullAnswerReadsEmpty) {
    EXPECT_EQ(sdk->CallString("getPackageName", {}), "com.secondlook.game");
    // A null answer is a normal result and reports nothing, unlike a missing method, which gives
    // the same empty text plus a problem.
    EXPECT_EQ(sdk->CallString("NoAnswer", {}), "");
    EXPECT_TRUE(problems.empty());
}

TEST_F(JniBridgeTest, TextsBeyondAsciiCrossBothWays) {
    struct Row {
        const char* name;
        std::string utf8;
        const char* codePoints;
    };
    // The last two rows are where JNI's modified UTF-8 differs from standard UTF-8: it writes
    // U+1F3AF as two surrogates of three bytes each and NUL as two bytes. Text passed through
    // without conversion would fail there.
    const Row rows[] = {
        {"German", "Grüße", "U+0047 U+0072 U+00FC U+00DF U+0065"},
        {"Japanese", "日本語", "U+65E5 U+672C U+8A9E"},
        {"Korean", "한국어", "U+D55C U+AD6D U+C5B4"},
        {"beyond the first plane", "🎯x", "U+1F3AF U+0078"},
        {"a NUL inside", std::string("a\0b", 3), "U+0061 U+0000 U+0062"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sdk->Call("Spell", {row.utf8});
        EXPECT_EQ(TakeJavaCalls(),
                  std::vector<std::string>{"Spell(" + std::string(row.codePoints) + ")"});

        std::string hex;
        // Turns the code points into the bare hex list that Compose takes. For "U+00FC U+00DF" the
        // space is at 6, so four characters from position 2 give "00FC". The last entry has no
        // space, and both minimums then stop at the end of the text.
        for (std::string_view cp = row.codePoints; !cp.empty();) {
            const std::size_t end = std::min(cp.find(' '), cp.size());
            hex += std::string(cp.substr(2, end - 2)) + " ";  // "U+00FC" -> "00FC"
            cp.remove_prefix(std::min(end + 1, cp.size()));
        }
        EXPECT_EQ(sdk->CallString("Compose", {hex}), row.utf8);
    }
    EXPECT_TRUE(problems.empty());
}

TEST_F(JniBridgeTest, BytesThatAreNotUtf8ReachJavaAsReplacementCharacters) {
    sdk->Call("Spell", {std::string("a\xff\xc3")});  // a stray byte, a cut sequence
    // Each bad part becomes one replacement character, and the good letter before them is kept.
    EXPECT_EQ(TakeJavaCalls(), std::vector<std::string>{"Spell(U+0061 U+FFFD U+FFFD)"});
}

TEST_F(JniBridgeTest, AClassThatCannotBeMadeIsReportedAndGivesNoObject) {
    struct Row {
        const char* name;
        const char* className;
        const char* problemMentions;
    };
    // A dollar sign separates a nested class from its outer one in Java's runtime names. The row
    // with slashes expects the dotted name in the report.
    const Row rows[] = {
        {"missing", "tolvinara.skelvane.android.Missing", "ClassNotFoundException"},
        {"slashes in the name", "tolvinara/skelvane/android/Missing",
         "tolvinara.skelvane.android.Missing"},
        {"no constructor without arguments", "com.secondlook.bridgetest.Unmakeable$NeedsArgument",
         "no constructor without arguments"},
        {"its constructor throws", "com.secondlook.bridgetest.Unmakeable$ThrowsWhenMade",
         "UnsupportedOperationException: not on this device"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        problems.clear();
        EXPECT_EQ(bridge->NewObject(row.className), nullptr);
        // Stops the test if there is no report, because the next line reads the first one.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(row.problemMentions), std::string::npos) << problems[0];
        EXPECT_FALSE(testing_support::MainEnv()->ExceptionCheck());
    }
    // The bridge goes on working.
    EXPECT_TRUE(bridge->NewObject(kSdk));
}

TEST_F(JniBridgeTest, AMissingMethodOrAThrowingOneIsReportedAndTheObjectGoesOn) {
    struct Row {
        const char* name;
        const char* method;
        NativeArgs args;
        const char* problemMentions;
    };
    // The report shows the signature that was looked up. The text "150" asks for a String
    // parameter and is not turned into an int, and V means that Call looks for methods returning
    // nothing.
    const Row rows[] = {
        {"no such name", "ShowBanner", {}, "no method ShowBanner()V"},
        {"the name with other arguments",
         "Vibrate",
         {"150"},
         "no method Vibrate(Ljava/lang/String;)V"},
        {"the case differs", "vibrate", {150}, "no method vibrate(I)V"},
        {"Java throws", "Fail", {"no fill"}, "java.lang.IllegalStateException: no fill"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        problems.clear();
        sdk->Call(row.method, row.args);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(row.problemMentions), std::string::npos) << problems[0];
        EXPECT_FALSE(testing_support::MainEnv()->ExceptionCheck());
    }
    problems.clear();
    EXPECT_EQ(sdk->CallString("NoSuchAnswer", {}), "");
    EXPECT_EQ(problems.size(), 1u);

    // Drops whatever the calls above left in the Java record, so the last check sees only the new
    // call.
    TakeJavaCalls();
    sdk->Call("Vibrate", {150});
    EXPECT_EQ(TakeJavaCalls(), std::vector<std::string>{"Vibrate(150)"});
}

TEST_F(JniBridgeTest, AThreadTheVmDoesNotKnowIsAttachedForItsCalls) {
    // A JNI environment belongs to one thread, so the bridge cannot use the main thread's here and
    // has to obtain one for the worker.
    std::thread worker([&] { sdk->Call("Vibrate", {40}); });
    // Joined before the results are read, since the list of problems has no lock.
    worker.join();
    EXPECT_EQ(TakeJavaCalls(), std::vector<std::string>{"Vibrate(40)"});
    EXPECT_TRUE(problems.empty());
}

}  // namespace
