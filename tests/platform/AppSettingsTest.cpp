/*
 * Checks how settings are gathered from built-in defaults, a JSON file, environment variables and
 * direct assignment, and what survives when a value is refused. The fixture supplies a temporary
 * folder and a map that answers in place of the process environment. A test fills these before
 * loading, then compares the resulting fields and the number of warnings.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/io/Files.h"
#include "platform/AppSettings.h"
#include "tests/support/TempDir.h"

namespace {

using platform::AppSettings;

// A stand-in for the process environment.
struct FakeEnvironment {
    std::map<std::string, std::string> values;
    // The returned function refers back to this object, so the object must outlive it. The
    // pointers it hands out point into the map and last only while that entry is unchanged.
    AppSettings::Environment Get() const {
        return [this](const char* name) -> const char* {
            const auto it = values.find(name);
            // An absent variable gives null, as getenv does, which keeps it distinct from one that
            // is set but empty.
            return it == values.end() ? nullptr : it->second.c_str();
        };
    }
};

class AppSettingsTest : public ::testing::Test {
protected:
    // The name is fixed, so a second call in the same test replaces the earlier file.
    std::filesystem::path WriteFile(std::string_view text) {
        const auto file = folder.path() / "settings.json";
        EXPECT_TRUE(engine::files::WriteAtomically(file, text));
        return file;
    }
    static std::string AllWarnings(const AppSettings& s) {
        std::string all;
        for (const std::string& w : s.warnings) all += w + "\n";
        return all;
    }
    testing_support::TempDir folder;
    FakeEnvironment env;
};

TEST_F(AppSettingsTest, BuiltInDefaultsWithoutFileOrEnvironment) {
    // An empty path means that no file was asked for, so there is no warning; a path to a file
    // that does not exist gives one.
    const AppSettings s = AppSettings::Load({}, env.Get());
    EXPECT_EQ(s.contentBaseUrl, platform::kDefaultContentBaseUrl);
    EXPECT_EQ(s.webHost, "");  // no pages until the install names their host
    EXPECT_EQ(s.trackingCode, "");
    EXPECT_EQ(s.analyticsGameKey, "");
    EXPECT_EQ(s.analyticsSecretKey, "");
    EXPECT_TRUE(s.warnings.empty());
}

TEST_F(AppSettingsTest, TheFileThenTheEnvironmentThenAFlagEachWin) {
    const auto file =
        WriteFile(R"({"contentBaseUrl":"http://127.0.0.1:9000/","webHost":"pages.example.test",)"
                  R"("trackingCode":"T-1","analyticsGameKey":"game-key-from-file"})");
    // The web host is in both sources and the environment wins. The empty tracking code does not
    // hide the file's value, so T-1 remains.
    env.values = {{"SECONDLOOK_WEB_HOST", "env.example.test"},
                  {"SECONDLOOK_ANALYTICS_SECRET_KEY", "secret-from-env"},
                  {"SECONDLOOK_TRACKING_CODE", ""}};  // set but empty: not a value
    AppSettings s = AppSettings::Load(file, env.Get());
    EXPECT_EQ(s.contentBaseUrl, "http://127.0.0.1:9000");  // trailing slash dropped
    EXPECT_EQ(s.webHost, "env.example.test");
    EXPECT_EQ(s.trackingCode, "T-1");
    EXPECT_EQ(s.analyticsGameKey, "game-key-from-file");
    EXPECT_EQ(s.analyticsSecretKey, "secret-from-env");
    EXPECT_TRUE(s.warnings.empty()) << AllWarnings(s);

    EXPECT_TRUE(s.Set("contentBaseUrl", "https://cdn.example.test/game"));
    EXPECT_EQ(s.contentBaseUrl, "https://cdn.example.test/game");
}

TEST_F(AppSettingsTest, EveryEnvironmentVariableReachesItsSetting) {
    // The base URL must have a scheme while webHost refuses one, so a single sample value could
    // not serve for every setting.
    for (const platform::SettingInfo& info : platform::AllSettings())
        env.values[std::string(info.environmentVariable)] =
            info.key == "contentBaseUrl" ? "https://env.example.test" : "env.example.test";
    const AppSettings s = AppSettings::Load({}, env.Get());
    // Each table entry holds a pointer to its member, so a setting added to the table is checked
    // here without a new line.
    for (const platform::SettingInfo& info : platform::AllSettings())
        EXPECT_EQ(s.*(info.field), env.values[std::string(info.environmentVariable)]) << info.key;
}

TEST_F(AppSettingsTest, AFileThatCannotBeUsedLeavesTheDefaults) {
    // The first text does not parse; the other two are valid JSON but not objects. Each gives one
    // warning for the whole file.
    for (const char* text : {"{not json", "[\"a\"]", "\"text\""}) {
        const AppSettings s = AppSettings::Load(WriteFile(text), env.Get());
        EXPECT_EQ(s.contentBaseUrl, platform::kDefaultContentBaseUrl) << text;
        EXPECT_EQ(s.warnings.size(), 1u) << text;
    }
    const AppSettings missing = AppSettings::Load(folder.path() / "absent.json", env.Get());
    EXPECT_EQ(missing.contentBaseUrl, platform::kDefaultContentBaseUrl);
    EXPECT_EQ(missing.warnings.size(), 1u);
}

TEST_F(AppSettingsTest, RefusedValuesKeepThePreviousOneAndWarn) {
    AppSettings s;
    const struct {
        const char* key;
        const char* value;
    } refused[] = {{"contentBaseUrl", "ftp://files.example.test"},
                   {"contentBaseUrl", "cdn.example.test"},
                   {"contentBaseUrl", "https://"},
                   {"contentBaseUrl", "https:///path"},
                   {"contentBaseUrl", "https://a b.test"},
                   {"webHost", "https://pages.example.test"},
                   {"webHost", ""},
                   {"contentUrl", "https://cdn.example.test"}};
    for (const auto& r : refused) {
        EXPECT_FALSE(s.Set(r.key, r.value)) << r.key << " = " << r.value;
    }
    // Exactly one warning for each refused call, the unknown key included: eight calls, eight
    // warnings.
    EXPECT_EQ(s.warnings.size(), std::size(refused));
    EXPECT_EQ(s.contentBaseUrl, platform::kDefaultContentBaseUrl);
    EXPECT_EQ(s.webHost, "");

    // The number and the unknown key are each reported, yet the good value beside them is still
    // taken: a bad member does not discard the file.
    const AppSettings fromFile = AppSettings::Load(
        WriteFile(R"({"contentBaseUrl":42,"unknown":"x","webHost":"ok.example.test"})"), env.Get());
    EXPECT_EQ(fromFile.warnings.size(), 2u);
    EXPECT_EQ(fromFile.webHost, "ok.example.test");
}

TEST_F(AppSettingsTest, SecretsAreNeverShownOrPutIntoWarnings) {
    // The values here and in the environment all contain 0123, so one search of the warnings finds
    // a leak of any of them.
    const auto file = WriteFile(R"({"analyticsGameKey":"gk-0123456789",)"
                                R"("analyticsSecretKey":"sk with spaces 0123"})");
    env.values = {{"SECONDLOOK_TRACKING_CODE", "UA-0123456789"}};
    const AppSettings s = AppSettings::Load(file, env.Get());
    EXPECT_EQ(s.analyticsGameKey, "gk-0123456789");
    EXPECT_EQ(s.analyticsSecretKey, "");  // refused: spaces

    std::map<std::string, std::string> shown;
    for (const auto& [key, value] : s.Describe()) shown[key] = value;
    // One entry for each setting, including those without a value.
    EXPECT_EQ(shown.size(), platform::AllSettings().size());
    EXPECT_EQ(shown["contentBaseUrl"], platform::kDefaultContentBaseUrl);
    EXPECT_EQ(shown["trackingCode"], "(set)");
    EXPECT_EQ(shown["analyticsGameKey"], "(set)");
    EXPECT_EQ(shown["analyticsSecretKey"], "(not set)");

    const std::string warnings = AllWarnings(s);
    // The refusal has to name the key, so that it can be found, without quoting the value.
    EXPECT_NE(warnings.find("analyticsSecretKey"), std::string::npos);
    EXPECT_EQ(warnings.find("0123"), std::string::npos) << warnings;
}

}  // namespace
