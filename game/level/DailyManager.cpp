#include "game/level/DailyManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Engine.h"
#include "game/level/ContentRequest.h"
#include "game/level/DifferenceFile.h"
#include "game/level/DownloadManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

// A received picture checked and written into the data folder, off the main thread: its
// decode and the disk's sync would cost the library frames. The decoded picture comes back
// with it, so it is decoded once; nothing when it does not decode or was not written.
engine::Job<std::shared_ptr<engine::Texture>> StorePicture(std::string path, engine::Bytes body) {
    return engine::Workers::Shared().Run(
        [folder = engine::DataFolder::Current(), path = std::move(path), body = std::move(body)] {
            std::shared_ptr<engine::Texture> picture = engine::Texture::Decode(body);
            return picture && folder.WriteBytes(path, body) ? picture : nullptr;
        });
}

// The record's difference data is what the board can play.
bool IsPlayable(std::string_view text) {
    return DifferenceFile::Read(text).has_value();
}

// The stored record when it is today's: a JSON object with "day" equal to `today` and a
// "status" from 1 to 3 whose difference data the board can play.
nlohmann::json ReadStoredRecord(std::string_view text, const std::string& today) {
    nlohmann::json record = engine::ParseJson(text);
    if (!record.is_object()) return nullptr;
    const auto day = record.find("day");
    const auto status = record.find("status");
    if (day == record.end() || *day != today || status == record.end()) return nullptr;
    const std::optional<int> value = engine::JsonInt(*status);
    if (!value || *value < DailyManager::kRecordStored || *value > DailyManager::kOverlayStored)
        return nullptr;
    if (!IsPlayable(text)) return nullptr;
    return record;
}

// "3,0,5" -> 3, 0, 5: the parts that are difference numbers, each once.
std::vector<int> ReadFoundList(std::string_view text) {
    std::vector<int> founds;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        int index = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
        if (error == std::errc{} && end == part.data() + part.size() && index >= 0 &&
            index < DifferenceFile::kMostDifferences &&
            std::find(founds.begin(), founds.end(), index) == founds.end())
            founds.push_back(index);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return founds;
}

// Days since 1 January 1970 (the civil calendar's, proleptic before it).
long DaysSinceEpoch(engine::Culture::Date d) {
    const int y = d.year - (d.month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long>(era) * 146097 + dayOfEra - 719468;
}

std::string IsoDate(engine::Culture::Date d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return text;
}

// The stored days won, as dates; whatever is not a date is dropped.
std::vector<engine::Culture::Date> StoredWins() {
    std::vector<engine::Culture::Date> wins;
    const nlohmann::json stored =
        engine::ParseJson(engine::Preferences::GetString(DailyManager::kWinsKey));
    if (!stored.is_array()) return wins;
    for (const auto& entry : stored)
        if (entry.is_string())
            if (const auto day = engine::Culture::ParseDate(entry.get<std::string>()))
                wins.push_back(*day);
    return wins;
}

}  // namespace

// --- the day as keys and texts -----------------------------------------------------------

std::string DailyManager::DayKey(engine::Culture::Date date) {
    char key[8];
    std::snprintf(key, sizeof key, "%02d%02d", date.day % 100, date.month % 100);
    return key;
}

std::string_view DailyManager::CultureOf(std::string_view language) {
    static constexpr std::pair<std::string_view, std::string_view> kCultures[] = {
        {"fr", "fr-FR"}, {"de", "de-DE"}, {"es", "es-ES"}, {"it", "it-IT"}, {"pt", "pt-BR"},
        {"ko", "ko"},    {"ru", "ru"},    {"zh", "zh-hk"}, {"tr", "tr"},    {"ja", "ja"},
    };
    for (const auto& [code, culture] : kCultures)
        if (code == language) return culture;
    return "en-US";
}

std::string DailyManager::LocalizedDate(std::string_view language, engine::Culture::Date date) {
    const std::string_view culture = CultureOf(language);
    auto months = engine::Culture::StandaloneMonthNames(culture);
    const bool dayFirst = culture != "en-US" && months;
    if (!months) months = engine::Culture::StandaloneMonthNames("en-US");
    const std::string month = months ? (*months)[static_cast<std::size_t>(date.month - 1)] : "";
    const std::string day = std::to_string(date.day);
    return dayFirst ? day + " " + month : month + " " + day;
}

// --- creation and the restore ------------------------------------------------------------

void DailyManager::OnCreate() {
    if (!ClaimSingleInstance(instance)) return;
    dailyLoaded = dailyFailed = dailyPlayed = false;
    Initialize();
}

void DailyManager::Initialize() {
    date = engine::Culture::LocalDate();
    today = DayKey(date);
    localizedDate = LocalizedDate(engine::Culture::SystemLanguage(), date);
    urlJson = StaticData::baseDailyUrl + "json/" + today + ".json";
    urlJpg = StaticData::baseDailyUrl + "jpg/" + today + ".jpg";
    urlPng = StaticData::baseDailyUrl + "png/" + today + ".png";
    pathJpg = "daily.jpg";
    pathPng = "daily.png";

    const int status = Restore();
    dailyPlayed = WonOn(date);
    if (status == kOverlayStored) {
        dailyPlayed = dailyPlayed || record_.contains("played");
        dailyLoaded = true;
        BuildDailyLevel(record_);
        return;
    }
    StartRoutine(DownloadDaily(status));
}

DailyManager::Status DailyManager::Restore() {
    const engine::DataFolder& folder = engine::Engine::Current().dataFolder();
    // Left by a run that ended while writing them: nothing writes the daily's files yet.
    for (const std::string* path : {&pathJpg, &pathPng})
        if (const auto absolute = folder.Resolve(*path))
            engine::files::RemoveLeftoverTemporaries(*absolute);

    record_ = ReadStoredRecord(engine::Preferences::GetString(key), today);
    if (record_.is_null()) return kNothing;
    dailyJsonTxt = record_.dump();
    const int stored = *engine::JsonInt(record_["status"]);
    if (stored < kPictureStored) return kRecordStored;
    dailyJpg = RestorePicture(pathJpg);
    if (!dailyJpg) return kRecordStored;
    if (stored < kOverlayStored) return kPictureStored;
    dailyPng = RestorePicture(pathPng);
    return dailyPng ? kOverlayStored : kPictureStored;
}

std::shared_ptr<engine::Texture> DailyManager::RestorePicture(const std::string& path) {
    const engine::DataFolder& folder = engine::Engine::Current().dataFolder();
    const std::optional<engine::Bytes> bytes = folder.ReadBytes(path);
    std::shared_ptr<engine::Texture> picture = bytes ? engine::Texture::Decode(*bytes) : nullptr;
    if (!picture && folder.Exists(path)) folder.Delete(path);
    return picture;
}

// --- the download ------------------------------------------------------------------------

engine::Routine DailyManager::DownloadDaily(int status) {
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    // A player in the tutorial has its levels to fetch first.
    if (!StaticData::playerData || !StaticData::playerData->tutoDone) co_await wait;
    co_await DownloadManager::WaitForNetwork();
    if (record_.is_null()) status = kNothing;
    const int startedAt = status;
    // Every missing piece asked for at once, then taken in order: a piece counts only once
    // those before it do, and the pieces after a failed one are dropped (aborted). After a
    // pass that did not finish, each piece is asked for only once those before it are in,
    // so that a server that stays down costs one request a pass.
    std::optional<ContentRequest> record, jpg, png;
    const auto ask = [](std::optional<ContentRequest>& piece, const std::string& url) {
        if (!piece) piece.emplace(url);
    };
    if (askTogether_) {
        if (status == kNothing) ask(record, urlJson);
        if (status <= kRecordStored) ask(jpg, urlJpg);
        if (status <= kPictureStored) ask(png, urlPng);
    }
    if (status == kNothing) {
        ask(record, urlJson);
        co_await FetchRecord(*record, status);
    }
    if (status == kRecordStored) {
        ask(jpg, urlJpg);
        co_await FetchPicture(*jpg, pathJpg, dailyJpg, status);
    }
    if (status == kPictureStored) {
        ask(png, urlPng);
        co_await FetchPicture(*png, pathPng, dailyPng, status);
    }
    record.reset();
    jpg.reset();
    png.reset();
    askTogether_ = status == kOverlayStored;
    DownloadManager::FreeNetwork();
    if (status > startedAt) retry.Succeeded();
    if (status < kOverlayStored) {
        RetryDownload(status);
        co_return;
    }
    dailyFailed = false;
    BuildDailyLevel(record_);
    OnDailyLoaded();
}

engine::Routine DailyManager::Ask(ContentRequest& pending, bool& answered) {
    co_await pending.Answer();
    answered = pending.Succeeded();
    if (answered) co_return;
    pending.request.reset();
    OnDailyFailed();
    co_await wait;  // the network stays held: the level queue waits out the pause too
}

engine::Routine DailyManager::FetchRecord(ContentRequest& pending, int& status) {
    bool answered = false;
    co_await Ask(pending, answered);
    if (!answered) co_return;
    const std::string body = pending.request->text();
    pending.request.reset();
    nlohmann::json received = engine::ParseJson(body);
    // A record the board could not play would stay stored, and the daily lost, all day.
    if (!received.is_object() || !IsPlayable(body)) co_return;
    // Only what the server's file is for: the player's progress ("f", "m", "p", "t"),
    // "played", "day" and "status" are this game's own, and never taken from the server.
    record_ = nlohmann::json::object();
    for (const char* member : {"id", "data"})
        if (const auto it = received.find(member); it != received.end()) record_[member] = *it;
    record_["day"] = today;
    record_["status"] = kRecordStored;
    StoreRecord();
    status = kRecordStored;
}

engine::Routine DailyManager::FetchPicture(ContentRequest& pending, const std::string& path,
                                           std::shared_ptr<engine::Texture>& picture, int& status) {
    bool answered = false;
    co_await Ask(pending, answered);
    if (!answered) co_return;
    engine::Job<std::shared_ptr<engine::Texture>> store =
        StorePicture(path, pending.request->bytes());
    pending.request.reset();
    std::shared_ptr<engine::Texture> stored = co_await store;
    // A picture that does not decode is asked for again by the next pass.
    if (!stored) co_return;
    picture = std::move(stored);
    record_["status"] = status + 1;
    StoreRecord();
    status = status + 1;
}

void DailyManager::RetryDownload(int status) {
    StartRoutine(WaitAndRetry(status));
}

engine::Routine DailyManager::WaitAndRetry(int status) {
    retry.Failed(engine::Time::time());
    co_await engine::WaitSeconds{static_cast<float>(retry.Wait())};
    StartRoutine(DownloadDaily(status));
}

void DailyManager::StoreRecord() {
    dailyJsonTxt = record_.dump();
    engine::Preferences::SetString(key, dailyJsonTxt);
}

// --- the level record and the library ----------------------------------------------------

void DailyManager::BuildDailyLevel(const nlohmann::json& stored) {
    auto level = std::make_shared<Level>(Level::kDailyId);
    if (const auto m = stored.find("m"); m != stored.end())
        if (const auto mistakes = engine::JsonInt(*m); mistakes && *mistakes >= 0)
            level->mistakes = *mistakes;
    if (const auto p = stored.find("p"); p != stored.end() && p->is_number())
        level->progress = p->get<float>();
    if (const auto t = stored.find("t"); t != stored.end())
        if (const auto target = engine::JsonInt(*t); target && *target >= 0)
            level->target = *target;
    if (const auto f = stored.find("f"); f != stored.end() && f->is_string())
        level->founds = ReadFoundList(f->get<std::string>());
    dailyLevel = std::move(level);
}

void DailyManager::OnDailyLoaded() {
    dailyLoaded = true;
    if (whenLoaded) whenLoaded();
}

void DailyManager::OnDailyFailed() {
    if (dailyFailed) return;
    dailyFailed = true;
    if (whenFailed) whenFailed();
}

bool DailyManager::WonOn(engine::Culture::Date day) {
    const long key = DaysSinceEpoch(day);
    for (const engine::Culture::Date& won : StoredWins())
        if (DaysSinceEpoch(won) == key) return true;
    return false;
}

bool DailyManager::DailyWon() {
    const bool first = !dailyPlayed && !WonOn(date);
    dailyPlayed = true;
    // The last year's days, without a day twice; a clock set far back keeps its own too.
    const long todayKey = DaysSinceEpoch(date);
    nlohmann::json wins = nlohmann::json::array({IsoDate(date)});
    for (const engine::Culture::Date& won : StoredWins()) {
        const long key = DaysSinceEpoch(won);
        if (key != todayKey && std::abs(todayKey - key) < kWinsKeptDays &&
            wins.size() < static_cast<std::size_t>(kWinsKeptDays))
            wins.push_back(IsoDate(won));
    }
    engine::Preferences::SetString(kWinsKey, wins.dump());
    nlohmann::json stored = engine::ParseJson(engine::Preferences::GetString(key));
    if (engine::Preferences::HasKey(key) && stored.is_object()) {
        stored["played"] = 1;
        engine::Preferences::SetString(key, stored.dump());
    }
    if (!record_.is_null()) {
        record_["played"] = 1;
        dailyJsonTxt = record_.dump();
    }
    return first;
}

}  // namespace game
