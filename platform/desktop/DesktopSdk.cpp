/*
 * Plays the part of a phone's advert and configuration SDK on the desktop: calls arriving by
 * method name are recorded and acted on, and answers go back as messages to named scene objects.
 * DesktopBridge makes each DesktopSdk and, when an engine runs, a scene object whose component
 * calls Update every frame. Update drives whatever waits for a time: the configuration and consent
 * messages, the loading of rewarded adverts, and the end and closing of the advert on screen. The
 * script controls run the same steps at once, so timers, scripts and the close button all work on
 * one shared state.
 */
#include "platform/desktop/DesktopSdk.h"

#include <cmath>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/AppInfo.h"
#include "platform/desktop/ConfigReader.h"
#include "platform/desktop/CoveringScreen.h"

namespace platform::desktop {

namespace {

using nlohmann::json;

// Ticks one SDK object every frame.
class SdkClock : public engine::Component {
public:
    explicit SdkClock(std::weak_ptr<DesktopSdk> sdk) : sdk_(std::move(sdk)) {}

protected:
    // The weak pointer leaves ownership with whoever holds the object NewObject returned. Once
    // that is released, the clock removes its own scene object at its next frame.
    void OnFrame() override {
        if (auto sdk = sdk_.lock())
            sdk->Update(engine::Engine::Current().realTime());
        else
            engine::Engine::Current().Destroy(gameObject());
    }

private:
    std::weak_ptr<DesktopSdk> sdk_;
};

constexpr std::string_view kSdkObject = "SkelvaneManager";
constexpr std::string_view kAdvertObject = "AdManager";

}  // namespace

// --- configuration ------------------------------------------------------------------

DesktopSdkConfig DesktopSdkConfig::FromJson(std::string_view text) {
    DesktopSdkConfig config;
    const json doc = engine::ParseJson(text);
    if (!doc.is_object()) {
        config.warnings.push_back("the SDK configuration is not a JSON object");
        return config;
    }
    ConfigReader top(doc, "", config.warnings);
    top.Text("packageName", config.packageName);
    // Null is handled before Object, which would refuse it as not being an object. It empties the
    // optional, so the constructor leaves remoteConfigPending_ false; Take marks the member as
    // read, so it is not reported as unknown.
    if (const auto remote = doc.find("remoteConfig"); remote != doc.end() && remote->is_null()) {
        top.Take("remoteConfig");
        config.remoteConfig.reset();
    } else if (const json* given = top.Object("remoteConfig")) {
        config.remoteConfig = *given;
    }
    top.Number("remoteConfigDelay", config.remoteConfigDelay, 0);
    if (const json* r = top.Object("rewarded")) {
        ConfigReader rewarded(*r, "rewarded.", config.warnings);
        // A count of -1 must pass because it means endless. A preload below 1 is refused, since
        // ScheduleLoad only loads while ready_ is under it.
        rewarded.Integer("count", config.rewarded.count, -1);
        rewarded.Integer("preload", config.rewarded.preload, 1);
        rewarded.Number("loadDelay", config.rewarded.loadDelay, 0);
        rewarded.Boolean("completes", config.rewarded.completes);
        rewarded.Number("length", config.rewarded.length, 0);
    }
    if (const json* i = top.Object("interstitial")) {
        ConfigReader interstitial(*i, "interstitial.", config.warnings);
        interstitial.Boolean("enabled", config.interstitial.enabled);
        interstitial.Number("minInterval", config.interstitial.minInterval, 0);
        interstitial.Number("length", config.interstitial.length, 0);
    }
    if (const json* c = top.Object("consent")) {
        ConfigReader consent(*c, "consent.", config.warnings);
        consent.Boolean("request", config.consent.request);
        consent.Number("delay", config.consent.delay, 0);
    }
    // The very low minimum lets negative values through, because a negative autoClose turns the
    // timed closing off.
    top.Number("autoClose", config.autoClose, -1e9);
    top.Take("store");  // the purchase stand-in's (DesktopStore.h)
    return config;
}

DesktopSdkConfig DesktopSdkConfig::Load(const std::filesystem::path& file) {
    if (file.empty()) return {};
    const std::optional<std::string> text = engine::files::ReadText(file);
    if (!text) {
        DesktopSdkConfig config;
        config.warnings.push_back("the SDK configuration " + file.string() + " cannot be read");
        return config;
    }
    return FromJson(*text);
}

// --- the SDK ------------------------------------------------------------------------

DesktopSdk::DesktopSdk(DesktopSdkConfig config, EventLog* log, double now)
    : config_(std::move(config)),
      log_(log),
      start_(now),
      now_(now),
      remoteConfigPending_(config_.remoteConfig.has_value()),
      consentPending_(config_.consent.request),
      stock_(config_.rewarded.count) {
    // The initialisers above read config_, not the moved-from parameter. That works because
    // config_ is declared first in the class and so is already filled.
    if (config_.packageName.empty()) config_.packageName = AppInfo::Get().identifier;
    Log("sdk_start", kSdkClassName);
    if (HasStock()) nextLoadAt_ = start_ + config_.rewarded.loadDelay;
}

DesktopSdk::~DesktopSdk() {
    // The panel survives scene loads and would stay on screen after this object, so it is taken
    // down here if an engine still runs.
    if (engine::GameObject* panel = panel_.get(); panel && engine::Engine::HasCurrent())
        engine::Engine::Current().Destroy(*panel);
}

void DesktopSdk::Log(std::string_view kind, std::string_view name, const nlohmann::json& value) {
    if (log_) log_->Append(kind, name, value);
}

int DesktopSdk::CountCalls(std::string_view method) const {
    int count = 0;
    for (const CallRecord& c : calls_) count += c.method == method;
    return count;
}

void DesktopSdk::Call(std::string_view method, const NativeArgs& args) {
    calls_.push_back({std::string(method), args});
    // A missing argument reads as an empty text, so a call with too few arguments is still logged.
    auto text = [&](std::size_t i) { return i < args.size() ? ToText(args[i]) : std::string(); };
    if (method == "ShowRewarded") {
        ShowRewarded();
    } else if (method == "ShowInterstitial") {
        ShowInterstitial();
    } else if (method == "LogFirebaseEvent") {
        Log("sdk_event", text(0));
    } else if (method == "SetFirebaseUserProperty") {
        Log("user_property", text(0), text(1));
    } else if (method == "FBDeferredAppLink") {
        Log("deep_link", "", text(0));
    } else if (method == "IAP") {
        Log("purchase", text(0));
    } else if (method == "Vibrate") {
        // Only a 32-bit integer in first place is logged as the duration; no argument, or one of
        // another type, logs null.
        const auto* ms = args.empty() ? nullptr : std::get_if<std::int32_t>(&args[0]);
        Log("vibrate", "", ms ? json(*ms) : json());
    } else if (method == "ShowNativeReview") {
        Log("review", "");
    } else {
        Log("sdk_unknown_call", method);
    }
}

std::string DesktopSdk::CallString(std::string_view method, const NativeArgs& args) {
    // Recorded here because this branch does not pass through Call; the other methods are recorded
    // there, so each call is counted once.
    if (method == "getPackageName") {
        calls_.push_back({std::string(method), args});
        return config_.packageName;
    }
    Call(method, args);
    return {};
}

void DesktopSdk::SendRemoteConfig() {
    SendRemoteConfig(config_.remoteConfig ? config_.remoteConfig->dump() : "{}");
}

void DesktopSdk::SendRemoteConfig(std::string_view jsonText) {
    // Cleared here rather than in Update, so a configuration sent by a script before the delay is
    // over replaces the timed one instead of being followed by it.
    remoteConfigPending_ = false;
    // Parsed without exceptions and only for the log: text that is not JSON is logged as a plain
    // string, and the message carries the text unchanged either way.
    json sent = json::parse(jsonText, nullptr, false);
    Log("remote_config", "", sent.is_discarded() ? json(std::string(jsonText)) : sent);
    SendInboundMessage(std::string(kSdkObject), "RemoteConfigCallback", std::string(jsonText));
}

void DesktopSdk::RequestConsent() {
    consentPending_ = false;
    Log("consent_request", "");
    SendInboundMessage(std::string(kSdkObject), "ShowGDPRConsent", "");
}

void DesktopSdk::LoadRewarded() {
    ++ready_;
    // The stock shrinks only for a finite count and stops at 0. A script can still load beyond it,
    // and ready_ grows all the same.
    if (config_.rewarded.count >= 0 && stock_ > 0) --stock_;
    Log("rewarded", "loaded");
    SendInboundMessage(std::string(kAdvertObject), "OnRewardedLoaded", "");
}

void DesktopSdk::ScheduleLoad() {
    // A load already timed is left alone, so loads run one after another. With preload 2 and one
    // advert ready, the next is due loadDelay seconds after now_, the time of the latest Update.
    if (!nextLoadAt_ && HasStock() && ready_ < config_.rewarded.preload)
        nextLoadAt_ = now_ + config_.rewarded.loadDelay;
}

void DesktopSdk::ShowRewarded() {
    if (showing_ != Showing::None || ready_ == 0) {
        // The game asked without an advert ready (or over another one): a failed show
        // reaches the game as a closing without reward.
        Log("rewarded", "not_ready");
        SendInboundMessage(std::string(kAdvertObject), "OnRewardedClosed", "");
        return;
    }
    // No new load is timed here; CloseAdvert asks for one, and stock_ was already reduced when
    // this advert loaded.
    --ready_;
    Log("rewarded", "shown");
    OpenPanel(Showing::Rewarded, config_.rewarded.length);
}

void DesktopSdk::ShowInterstitial() {
    if (!config_.interstitial.enabled) {
        Log("interstitial", "no_fill");
    } else if (showing_ != Showing::None) {
        Log("interstitial", "busy");
    } else if (lastInterstitialAt_ &&
               now_ - *lastInterstitialAt_ < config_.interstitial.minInterval) {
        Log("interstitial", "rate_limited");
    } else {
        // The interval runs from the start of a shown interstitial, and dropped requests do not
        // move it. With minInterval 60 and one shown at 100, a request at 159 is dropped and one
        // at 160 goes through.
        lastInterstitialAt_ = now_;
        Log("interstitial", "shown");
        OpenPanel(Showing::Interstitial, config_.interstitial.length);
    }
}

void DesktopSdk::FinishAdvert() {
    // The timer and a script may both end the same countdown; the second call has no effect, so
    // completion is sent once per advert.
    if (showing_ == Showing::None || advertFinished_) return;
    advertFinished_ = true;
    // Counted from now_ rather than advertEndsAt_, so an advert finished early by a script also
    // stays up for autoClose seconds.
    if (config_.autoClose >= 0) closesAt_ = now_ + config_.autoClose;
    if (showing_ == Showing::Rewarded && config_.rewarded.completes) {
        Log("rewarded", "completed");
        SendInboundMessage(std::string(kAdvertObject), "OnRewardedCompleted", "");
    }
    RefreshPanel();
}

void DesktopSdk::CloseAdvert() {
    if (showing_ == Showing::None) return;
    // Copied before the reset, because the log entry and the choice of message below still need
    // the old values.
    const Showing was = showing_;
    const bool watched = advertFinished_;
    showing_ = Showing::None;
    advertFinished_ = false;
    closesAt_.reset();
    if (engine::GameObject* panel = panel_.get(); panel && engine::Engine::HasCurrent())
        engine::Engine::Current().Destroy(*panel);
    panel_.reset();
    if (was == Showing::Rewarded) {
        Log("rewarded", "closed", watched);
        SendInboundMessage(std::string(kAdvertObject), "OnRewardedClosed", "");
        ScheduleLoad();
    } else {
        Log("interstitial", "closed");
    }
}

void DesktopSdk::Update(double now) {
    // Stored first, since the steps below, and calls made before the next Update, compute their
    // times from now_.
    now_ = now;
    if (remoteConfigPending_ && now >= start_ + config_.remoteConfigDelay) SendRemoteConfig();
    if (consentPending_ && now >= start_ + config_.consent.delay) RequestConsent();
    if (nextLoadAt_ && now >= *nextLoadAt_) {
        // Must be emptied before ScheduleLoad, which does nothing while a time is set. The stock
        // is checked again because a script may have used up the last advert after this load was
        // timed.
        nextLoadAt_.reset();
        if (HasStock()) LoadRewarded();
        ScheduleLoad();
    }
    if (showing_ != Showing::None) {
        // The end is checked before the closing: with autoClose 0, FinishAdvert sets closesAt_ to
        // now_ and the next line closes the advert in the same update.
        if (!advertFinished_ && now >= advertEndsAt_) FinishAdvert();
        if (closesAt_ && now >= *closesAt_) CloseAdvert();
    }
    RefreshPanel();
}

// --- the advert panel ---------------------------------------------------------------

namespace {

engine::TextLabel& AddLabel(engine::GameObject& parent, std::string name, engine::Vec2 position,
                            float fontSize) {
    engine::GameObject& o = engine::Engine::Current().CreateObject(std::move(name), &parent);
    o.rect.anchoredPosition = position;
    o.rect.SetSize({520, fontSize * 2});
    auto& label = o.AddComponent<engine::TextLabel>();
    label.fontSize = fontSize;
    label.color = engine::Color::FromRgb(0xffffff);
    return label;
}

}  // namespace

void DesktopSdk::OpenPanel(Showing kind, double length) {
    // The timing state is set before the check for an engine, so without a window the advert still
    // counts down, finishes and closes as long as Update is called.
    showing_ = kind;
    advertFinished_ = false;
    advertEndsAt_ = now_ + length;
    closesAt_.reset();
    if (!engine::Engine::HasCurrent()) return;  // no window to show it in

    engine::Engine& e = engine::Engine::Current();
    engine::GameObject& root = CreateCoveringScreen("DesktopAdvert");

    engine::GameObject& backdrop = e.CreateObject("Backdrop", &root);
    backdrop.rect.Stretch();
    backdrop.AddComponent<engine::Image>().color = engine::Color::FromRgb(0x1b1f3a);

    AddLabel(root, "Heading", {0, 220}, 64).text = "ADVERT";
    AddLabel(root, "Kind", {0, 120}, 36).text =
        kind == Showing::Rewarded ? "Rewarded video" : "Interstitial";
    AddLabel(root, "Countdown", {0, -60}, 44);

    engine::GameObject& close = e.CreateObject("Close", &root);
    // With anchors and pivot all at {1, 1}, the offset below is the gap between the button's
    // corner and the same corner of the screen.
    close.rect.SetAnchors({1, 1}, {1, 1});
    close.rect.pivot = {1, 1};
    close.rect.anchoredPosition = {-24, -24};
    close.rect.SetSize({180, 80});
    close.AddComponent<engine::Image>().color = engine::Color::FromRgb(0xf2f2f2);
    close.AddComponent<engine::Button>().onClick = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) CloseAdvert();
    };
    engine::TextLabel& closeLabel = AddLabel(close, "Label", {0, 0}, 34);
    // Replaces the fixed box from AddLabel, whose width of 520 exceeds the button's 180.
    closeLabel.gameObject().rect.Stretch();
    closeLabel.text = "Close";
    closeLabel.color = engine::Color::FromRgb(0x1b1f3a);

    panel_ = root.handle();
    // Fills in the countdown at once; its label has no text until this runs.
    RefreshPanel();
}

void DesktopSdk::RefreshPanel() {
    // Without a panel, as when no advert is up or no engine runs, there is nothing to write, so
    // Update can call this every frame. With the end at 10 and now_ at 7.5, the text counts 3
    // seconds.
    engine::GameObject* panel = panel_.get();
    if (!panel) return;
    engine::GameObject* countdown = panel->Find("Countdown");
    auto* label = countdown ? countdown->GetComponent<engine::TextLabel>() : nullptr;
    if (!label) return;
    // Whole seconds left; the small margin keeps sums of frame times from reading 3 s as 4.
    const int left = static_cast<int>(std::ceil(std::max(0.0, advertEndsAt_ - now_ - 1e-6)));
    if (showing_ == Showing::Rewarded) {
        label->text = !advertFinished_             ? "Reward in " + std::to_string(left)
                      : config_.rewarded.completes ? "Reward earned"
                                                   : "No reward this time";
    } else {
        label->text = advertFinished_ ? "Advert over" : "Ends in " + std::to_string(left);
    }
}

// --- the bridge ---------------------------------------------------------------------

DesktopBridge::DesktopBridge(DesktopSdkConfig config, EventLog* log)
    : config_(std::move(config)), log_(log) {}

DesktopBridge::~DesktopBridge() {
    for (auto& made : made_)
        if (auto sdk = made.lock()) sdk->DetachLog();
}

std::shared_ptr<NativeObject> DesktopBridge::NewObject(std::string_view className) {
    if (className != kSdkClassName) return nullptr;
    const bool running = engine::Engine::HasCurrent();
    // The start time must come from the same clock that SdkClock later passes to Update, because
    // the delays are measured from it. Without an engine it is 0 and no clock object is made, so
    // the caller has to run Update.
    auto sdk = std::make_shared<DesktopSdk>(config_, log_,
                                            running ? engine::Engine::Current().realTime() : 0);
    if (running) {
        engine::GameObject& clock = engine::Engine::Current().CreateObject("DesktopSdk");
        clock.KeepAcrossScenes();
        clock.AddComponent<SdkClock>(sdk);
    }
    // Released objects are dropped so that the list does not grow with each new one. The newest
    // goes last, where sdk() looks for it.
    std::erase_if(made_, [](auto& w) { return w.expired(); });
    made_.push_back(sdk);
    return sdk;
}

}  // namespace platform::desktop
