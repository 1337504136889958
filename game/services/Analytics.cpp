/*
 * Counts a launch while the component is being created and, once it starts, sends the events that
 * depend on that count or on the install date, so OnStart relies on the record CountLaunch has
 * filled. Messages from the SDK come in by name through OnMessage: the configuration text runs
 * through a streaming JSON reader into a map of texts that GetRemoteConfig looks up, and a consent
 * request creates an object carrying the popup. Outgoing hits go to a web tracker, made here when
 * there is none, while progression and design events are dropped when their receiver does not
 * exist.
 */
#include "game/services/Analytics.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Engine.h"
#include "game/services/GDPRManager.h"
#include "game/services/ProgressionAnalytics.h"
#include "game/services/Settings.h"
#include "game/services/SkelvaneManager.h"
#include "platform/AppInfo.h"

namespace Skelvane {

namespace {

using nlohmann::json;

// Reads the top-level members of the remote configuration one by one, so that a text cut
// off or damaged halfway still yields every member before the damage. Values become
// texts: strings their content, numbers and booleans as written, null "", arrays and
// objects their JSON text. A key given twice keeps its first value.
class RemoteConfigReader : public nlohmann::json_sax<json> {
public:
    explicit RemoteConfigReader(std::map<std::string, std::string, std::less<>>& into)
        : into_(into) {}

    bool null() override { return Put(nullptr, ""); }
    bool boolean(bool v) override { return Put(v, v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return Put(v, std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v, std::to_string(v)); }
    bool number_float(number_float_t v, const string_t& written) override {
        return Put(v, written);
    }
    bool string(string_t& v) override { return Put(v, v); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        // The first brace opens the configuration itself, which is not pushed on open_. An empty
        // open_ therefore means that the reader stands directly in the top object.
        if (!inTop_) return inTop_ = true;
        if (TooDeep()) return false;
        open_.push_back({json::object(), {}});
        return true;
    }
    // A key is kept until its value is complete. Each open object holds its own, so the outer key
    // is still there when an inner object closes and has to be stored under it.
    bool key(string_t& k) override {
        (open_.empty() ? key_ : open_.back().key) = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (!inTop_) return false;  // not an object: nothing to read
        if (TooDeep()) return false;
        open_.push_back({json::array(), {}});
        return true;
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Open {
        json value;
        std::string key;
    };
    // A member nested deeper than any configuration needs ends the reading there: writing
    // such a value out as text would recurse once per level.
    bool TooDeep() const { return open_.size() >= engine::kMostJsonNesting; }
    // Delivers a finished value to the innermost open container, or to the map when none is open.
    // Only the map takes the text; nested values stay JSON until the member around them closes. A
    // key repeated inside a nested object takes its last value, unlike a repeated top-level key. A
    // bare value in place of the top object ends the reading.
    bool Put(json value, const std::string& text) {
        if (!inTop_) return false;
        if (open_.empty()) {
            into_.emplace(key_, text);
        } else if (open_.back().value.is_array()) {
            open_.back().value.push_back(std::move(value));
        } else {
            open_.back().value[open_.back().key] = std::move(value);
        }
        return true;
    }
    // Takes the finished container off the stack before handing it to Put, so that it lands in its
    // parent and not in itself. If the text breaks off as {"a":1,"b":{"c":2 then a is stored as 1,
    // and b, never closed, leaves nothing in the map.
    bool Close() {
        if (open_.empty()) return true;  // the end of the top object
        json done = std::move(open_.back().value);
        open_.pop_back();
        const std::string text = done.dump(-1, ' ', false, json::error_handler_t::replace);
        return Put(std::move(done), text);
    }

    std::map<std::string, std::string, std::less<>>& into_;
    bool inTop_ = false;
    std::string key_;
    std::vector<Open> open_;
};

std::string UtcDate(std::chrono::system_clock::time_point t) {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(t)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Midnight UTC of a "yyyy-MM-dd" date; nothing when the text is not such a date.
std::optional<std::chrono::sys_days> ParseUtcDate(std::string_view text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char rest = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // The trailing %c matches only if something follows the day, so a count of 3 means the text
    // was used up: "2024-05-1x" gives 4 and is refused.
    if (std::sscanf(std::string(text).c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &rest) != 3)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m),
                                           std::chrono::day(d)};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

}  // namespace

std::chrono::system_clock::time_point Analytics::Now() {
    return clock ? clock() : std::chrono::system_clock::now();
}

void Analytics::OnCreate() {
    if (!ClaimSingleInstance(instance)) return;
    gameObject().name = kObjectName;
    CountLaunch();
}

void Analytics::CountLaunch() {
    firstOpenEver = false;
    userData = UserData{};
    if (const std::optional<json> value = engine::Preferences::GetValue(UserData::kPreferenceKey)) {
        // Stored as a string; a hand-edited store may hold the record itself.
        const std::string stored =
            value->is_string() ? value->get<std::string>()
                               : value->dump(-1, ' ', false, json::error_handler_t::replace);
        if (std::optional<UserData> read = UserData::FromJson(stored)) {
            userData = std::move(*read);
            userData.sessionCount = userData.sessionCount < std::numeric_limits<int>::max()
                                        ? userData.sessionCount + 1
                                        : userData.sessionCount;
        } else {
            // A damaged record still counts this launch: a fresh record, the install date
            // kept when it can be found, so the three-day event is not sent too early.
            userData.installDate = UserData::SalvageInstallDate(stored).value_or(UtcDate(Now()));
            userData.sessionCount = 1;
        }
    } else {
        // Only a store without any record counts as a first opening; a damaged record leaves the
        // flag false.
        firstOpenEver = true;
        userData.installDate = UtcDate(Now());
        userData.sessionCount = 1;
    }
    engine::Preferences::SetString(UserData::kPreferenceKey, userData.ToJson());
}

void Analytics::OnStart() {
    SendLaunchMilestones();
    CheckThreeDays();
}

void Analytics::SendLaunchMilestones() {
    const int count = userData.sessionCount;
    // The fourth launch sends played_4_sessions; launches 1 and 2, and those from the seventh on,
    // send nothing.
    if (count >= 3 && count <= 6)
        SkelvaneManager::LogFirebaseEvent("played_" + std::to_string(count) + "_sessions");
}

// Sends its event once per store, the key marking it as sent, on a launch more than three days
// after the install date. Days count from midnight UTC of that date, not from the hour of
// installation: for an installation on 10 May at 23:00 UTC the limit is 13 May 00:00, 49 hours
// later. An install date that cannot be read sends nothing and leaves the key unset.
void Analytics::CheckThreeDays() {
    if (engine::Preferences::HasKey(kThreeDaysKey)) return;
    const std::optional<std::chrono::sys_days> installed = ParseUtcDate(userData.installDate);
    if (!installed) return;
    const std::chrono::duration<double, std::ratio<86400>> since = Now() - *installed;
    if (since.count() > 3.0) {
        engine::Preferences::SetInt(kThreeDaysKey, 1);
        SkelvaneManager::LogFirebaseEvent("D3");
    }
}

std::string Analytics::GetRemoteConfig(std::string_view key) const {
    auto it = remoteConfigDictionnary.find(key);
    return it == remoteConfigDictionnary.end() ? std::string() : it->second;
}

void Analytics::RemoteConfigCallback(std::string_view data) {
    if (remoteConfigFetched) return;
    // Set before the parsing, so a damaged text uses up the one chance too, and a later message
    // cannot mix its values into the map.
    remoteConfigFetched = true;
    RemoteConfigReader reader(remoteConfigDictionnary);
    json::sax_parse(data.begin(), data.end(), &reader);
}

void Analytics::ShowGDPRConsent(std::string_view) {
    if (engine::Preferences::HasKey(kConsentKey)) return;
    engine::Engine& e = engine::Engine::Current();
    // A repeated request while the popup is up would stack a second popup.
    if (e.Find(kConsentObjectName)) return;
    e.CreateObject(std::string(kConsentObjectName)).AddComponent<GDPRManager>();
}

void Analytics::GA(std::string_view page, std::string_view category, std::string_view action,
                   int amount) {
    tracker = WebTracker::instance;
    if (!tracker) {
        engine::GameObject& object =
            engine::Engine::Current().CreateObject(std::string(WebTracker::kObjectName));
        // The object is switched off while the tracker is added and configured, and on again once
        // the settings are in place, so the tracker does not become active with an unfinished
        // configuration.
        object.SetActive(false);
        WebTracker& made = object.AddComponent<WebTracker>();
        const platform::AppInfo& app = platform::AppInfo::Get();
        made.config.appVersion = app.version;
        made.config.anonymizeIp = true;
        made.config.appId = app.identifier;
        made.config.appName = app.productName;
        made.config.collectAdvertisingId = true;
        made.config.sessionTimeoutSeconds = 1800;
        made.config.dispatchPeriodSeconds = 5;
        made.config.sampleFrequencyPercent = 100;
        made.config.logLevel = "warning";
        made.config.trackingCode = Settings::androidTrackingCode;
        object.SetActive(true);
        tracker = made.handle<WebTracker>();
    }
    // An empty category means a page view: only the page is used, and action and amount are
    // ignored.
    if (category.empty())
        tracker->ScreenHit(page);
    else
        tracker->EventHit(page, category, action, amount);
}

void Analytics::GameAnalyticsProgression(platform::ProgressionStatus progressionStatus,
                                         std::string_view progression01,
                                         std::string_view progression02,
                                         std::string_view progression03, int score) {
    // The event goes out two seconds later, when the text behind the caller's string views may be
    // gone, so the texts are passed as strings by value and live in the coroutine. The lambda
    // captures nothing for the same reason: captures would belong to the temporary lambda, which
    // is destroyed when this statement ends.
    StartRoutine([](platform::ProgressionStatus status, std::string p1, std::string p2,
                    std::string p3, int points) -> engine::Routine {
        co_await engine::WaitSeconds{2};
        if (ProgressionAnalytics::instance)
            ProgressionAnalytics::instance->ProgressionEvent(status, p1, p2, p3, points);
    }(progressionStatus, std::string(progression01), std::string(progression02),
                                                std::string(progression03), score));
}

void Analytics::GameAnalyticsDesign(std::string_view eventName, float eventValue) {
    if (ProgressionAnalytics::instance)
        ProgressionAnalytics::instance->DesignEvent(eventName, eventValue);
}

bool Analytics::OnMessage(std::string_view method, const std::string& argument) {
    if (method == "RemoteConfigCallback")
        RemoteConfigCallback(argument);
    else if (method == "ShowGDPRConsent")
        ShowGDPRConsent(argument);
    else
        return false;
    return true;
}

}  // namespace Skelvane
