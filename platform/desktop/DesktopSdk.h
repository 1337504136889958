#pragma once
// The desktop stand-in of the maker's native SDK, behind the native bridge. It answers to
// the SDK's class name and method names and behaves as the SDK does on a phone:
//
//   - remote configuration from the configuration file, sent as "RemoteConfigCallback" to
//     the object "SkelvaneManager" some time after start;
//   - the consent request "ShowGDPRConsent" to "SkelvaneManager", when configured;
//   - rewarded adverts: each one the network fills arrives as "OnRewardedLoaded" to
//     "AdManager"; "ShowRewarded" puts a full-screen advert panel in the window, with a
//     countdown and a close button. Watched to the end it sends "OnRewardedCompleted"
//     (unless configured not to), and closing it sends "OnRewardedClosed"; left early,
//     only "OnRewardedClosed". A show with no advert ready sends "OnRewardedClosed" alone;
//   - interstitials on the same panel, frequency-capped as advert networks do: a request
//     within the minimum interval of the last shown one is dropped;
//   - "getPackageName" from the configuration; vibration, the review prompt, purchases,
//     user properties, deep links and events recorded.
//
// What it did is written to the event log (kinds below) and kept in `calls()`. Tests drive
// it with the script controls instead of waiting for its timers.
//
//   kind              name                                     value
//   "sdk_start"       the class name                           null
//   "remote_config"   ""                                       the configuration sent
//   "consent_request" ""                                       null
//   "rewarded"        "loaded", "shown", "completed",           for "closed": whether the
//                     "closed", "not_ready"                     advert was watched to the end
//   "interstitial"    "shown", "closed", "rate_limited",        null
//                     "busy", "no_fill"
//   "sdk_event"       the event's name                         null
//   "user_property"   the property                             its value
//   "deep_link"       ""                                       the link data
//   "purchase"        the transaction id                       null
//   "vibrate"         ""                                       milliseconds
//   "review"          ""                                       null
//   "sdk_unknown_call" the method                              null
//
// Configuration file (every member optional):
//   {
//     "packageName": "com.secondlook.game",
//     "remoteConfig": {"start_hints": "8", "hint_amount_win": 3},
//     "remoteConfigDelay": 1.5,          (the defaults: {} after 0.5 s; null: never sent)
//     "rewarded": {"count": 1, "preload": 1, "loadDelay": 2, "completes": true, "length": 5},
//     "interstitial": {"enabled": true, "minInterval": 60, "length": 3},
//     "consent": {"request": true, "delay": 0.5},
//     "autoClose": -1,
//     "store": {...}          the purchase stand-in's (platform/desktop/DesktopStore.h)
//   }
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "platform/EventLog.h"
#include "platform/NativeBridge.h"

namespace engine {
class GameObject;
}

namespace platform::desktop {

inline constexpr std::string_view kSdkClassName = "tolvinara.skelvane.android.SkelvaneManager";

struct DesktopSdkConfig {
    std::string packageName;  // empty: the app's identifier
    // Sent after the delay; an empty one by default, as a phone on a good network gets
    // its configuration soon after start. None (null in the file): never sent.
    std::optional<nlohmann::json> remoteConfig = nlohmann::json::object();
    double remoteConfigDelay = 0.5;  // seconds after start

    struct Rewarded {
        int count = 0;          // adverts the network fills in this run; -1: no end
        int preload = 1;        // adverts kept ready at a time
        double loadDelay = 2;   // seconds to fill one, from start or from the last closing
        bool completes = true;  // watching to the end earns the reward
        double length = 5;      // seconds of the countdown
    } rewarded;

    struct Interstitial {
        bool enabled = false;
        double minInterval = 60;  // seconds from one shown interstitial to the next
        double length = 3;
    } interstitial;

    struct Consent {
        bool request = false;
        double delay = 0.5;
    } consent;

    // Seconds after an advert's countdown at which it closes by itself; negative: only the
    // close button (or a script) closes it.
    double autoClose = -1;

    // Problems met while reading the file; values not read keep their defaults.
    std::vector<std::string> warnings;

    static DesktopSdkConfig FromJson(std::string_view text);
    // No file: the defaults (an empty remote configuration after 0.5 s, no adverts, no
    // consent request).
    static DesktopSdkConfig Load(const std::filesystem::path& file);
};

class DesktopSdk : public NativeObject {
public:
    // `log` may be null; `now` is the SDK's clock at start (seconds).
    DesktopSdk(DesktopSdkConfig config, EventLog* log, double now);
    ~DesktopSdk() override;

    void Call(std::string_view method, const NativeArgs& args) override;
    std::string CallString(std::string_view method, const NativeArgs& args) override;

    // Runs the timers up to `now` and refreshes the advert panel. The bridge calls it once
    // a frame with the engine's real time.
    void Update(double now);

    // --- script controls ------------------------------------------------------------
    void SendRemoteConfig();  // the configured one ({} when none), now
    void SendRemoteConfig(std::string_view jsonText);
    void RequestConsent();
    void LoadRewarded();  // one more advert ready, announced now
    void FinishAdvert();  // the advert on screen reaches the end of its countdown
    void CloseAdvert();   // the close button
    void WatchToEnd() {
        FinishAdvert();
        CloseAdvert();
    }
    void LeaveEarly() { CloseAdvert(); }

    // --- what it is doing and did -----------------------------------------------------
    enum class Showing { None, Rewarded, Interstitial };
    Showing showing() const { return showing_; }
    bool advertFinished() const { return advertFinished_; }
    int rewardedReady() const { return ready_; }
    // The panel's root object while an advert is on screen.
    engine::Handle<engine::GameObject> panel() const { return panel_; }

    struct CallRecord {
        std::string method;
        NativeArgs args;
    };
    const std::vector<CallRecord>& calls() const { return calls_; }
    int CountCalls(std::string_view method) const;
    const DesktopSdkConfig& config() const { return config_; }
    // From now on nothing is written to the log (it is going away).
    void DetachLog() { log_ = nullptr; }

private:
    void Log(std::string_view kind, std::string_view name, const nlohmann::json& value = nullptr);
    void ShowRewarded();
    void ShowInterstitial();
    void OpenPanel(Showing kind, double length);
    void RefreshPanel();
    void ScheduleLoad();
    bool HasStock() const { return config_.rewarded.count < 0 || stock_ > 0; }

    DesktopSdkConfig config_;
    EventLog* log_;
    double start_, now_;
    std::vector<CallRecord> calls_;

    bool remoteConfigPending_, consentPending_;
    int stock_;  // adverts the network still fills (when count is not endless)
    int ready_ = 0;
    std::optional<double> nextLoadAt_;
    std::optional<double> lastInterstitialAt_;

    Showing showing_ = Showing::None;
    bool advertFinished_ = false;
    double advertEndsAt_ = 0;
    std::optional<double> closesAt_;
    engine::Handle<engine::GameObject> panel_;
    // The panel's close button outlives nothing: it asks this token whether the SDK does.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The desktop's native bridge: knows the SDK's class and nothing else. Each object it
// makes is ticked by a scene object of its own ("DesktopSdk", kept across scenes).
class DesktopBridge : public NativeBridge {
public:
    explicit DesktopBridge(DesktopSdkConfig config, EventLog* log = nullptr);
    // The objects it made may live on (the game never releases its SDK object): they stop
    // writing to the log, which goes with the bridge's owner.
    ~DesktopBridge() override;
    DesktopBridge(const DesktopBridge&) = delete;
    DesktopBridge& operator=(const DesktopBridge&) = delete;
    std::shared_ptr<NativeObject> NewObject(std::string_view className) override;
    // The SDK object made last, for scripts and tests; nullptr before the game made one.
    std::shared_ptr<DesktopSdk> sdk() const {
        return made_.empty() ? nullptr : made_.back().lock();
    }

private:
    DesktopSdkConfig config_;
    EventLog* log_;
    std::vector<std::weak_ptr<DesktopSdk>> made_;
};

}  // namespace platform::desktop
