#pragma once
// The daily level: one level a calendar day on the content server, named after the day and
// month ("diff/daily/json/0703.json", ".../jpg/0703.jpg", ".../png/0703.png"; no year, so
// the same day plays the same files every year). Once a run, the day is taken from the
// device; today's daily is restored from the preference store and the data folder when it
// is there, and whatever is missing is downloaded, retried for as long as it takes: 5
// seconds after a pass that failed, twice as long after each further one up to 10 minutes
// (a server or a disk that stays broken costs a few requests an hour), 5 seconds again
// after a pass that got a piece. The board plays it as level -1, reading its pictures and
// difference text here.
//
//   if (DailyManager* daily = DailyManager::instance.get(); daily && daily->dailyLoaded)
//       StaticData::currentLevel = daily->dailyLevel;   // the library's banner, tapped
//
// The rules it keeps:
// - One live instance, created with the first scene and kept across scenes; a run that
//   passes midnight keeps the day it started with.
// - The stored record ("dailylevel") is the server's difference file with "day" (today's
//   key), "status" (1: the record, 2: also the picture "daily.jpg", 3: also the overlay
//   "daily.png") and, once won, "played": 1. A record of another day counts as none, and
//   today's files then overwrite the old ones.
// - A piece counts only when it is usable: a difference file the level loader reads, a
//   picture that decodes. The pictures are kept as the server sent them (the decode is the
//   check, and a restore decodes them again), written atomically before "status" is raised,
//   so a status on record always has its file whole on disk.
// - The network flag StaticData::downloading is held for a whole pass (its 5-second failure
//   pauses too) and free between passes: the level queue and the daily take turns.
// - The days won are kept for a year ("dailywins": ["2027-03-07", ...], days older than
//   kWinsKeptDays dropped), apart from the record that the next day replaces: a day pays
//   its reward once, also when the date is moved away and back.
// - The library hears of the first failed request since the last complete load
//   (whenFailed) and of each load (whenLoaded): it sets both while it is up.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Backoff.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/locale/Culture.h"
#include "engine/media/Texture.h"
#include "game/state/Level.h"

namespace game {

struct ContentRequest;

class DailyManager : public engine::Component {
public:
    static inline engine::Handle<DailyManager> instance;

    static constexpr float kRetrySeconds = 5;
    static constexpr float kLongestRetrySeconds = 600;
    static constexpr std::string_view kRecordKey = "dailylevel";
    static constexpr std::string_view kWinsKey = "dailywins";
    static constexpr int kWinsKeptDays = 366;
    // How far a download has come; the same number is the record's "status".
    enum Status { kNothing = 0, kRecordStored = 1, kPictureStored = 2, kOverlayStored = 3 };

    std::string key{kRecordKey};
    std::string today;  // the day's key: day and month, two digits each ("0703": 7 March)
    engine::Culture::Date date{};  // the day this run plays
    std::string urlJson;           // StaticData::baseDailyUrl + "json/" + today + ".json"
    std::string urlJpg;            // ... "jpg/" + today + ".jpg"
    std::string urlPng;            // ... "png/" + today + ".png"
    std::string pathJpg;           // "daily.jpg" in the data folder
    std::string pathPng;           // "daily.png" in the data folder
    // What the library's daily banner shows.
    bool dailyLoaded = false;  // picture, overlay and difference data of today are in memory
    bool dailyFailed = false;  // a request failed since the last complete load
    std::function<void()> whenLoaded;           // after each complete load
    std::function<void()> whenFailed;           // after the first failed request since a load
    bool dailyPlayed = false;                   // today's daily level has been won
    std::shared_ptr<engine::Texture> dailyJpg;  // the photograph, above and below
    std::shared_ptr<engine::Texture> dailyPng;  // the overlay on the lower picture
    std::string dailyJsonTxt;                   // the stored record's text: its difference data
    std::shared_ptr<Level> dailyLevel;          // its progress record, id -1
    std::string localizedDate;                  // "7 mars", "March 7"
    engine::WaitSeconds wait{kRetrySeconds};    // a failed request's pause inside a pass
    engine::Backoff retry{kRetrySeconds, kLongestRetrySeconds};  // between passes

    // Today's key, or "" while there is no daily level (event names still read well).
    static std::string Today() { return instance ? instance->today : std::string(); }

    // Records that today's daily level was won; false when this day had been won before
    // (its reward is paid).
    bool DailyWon();
    // Whether the day was won, by the record of days won ("dailywins").
    static bool WonOn(engine::Culture::Date date);

    // --- the day as keys and texts -------------------------------------------------------
    static std::string DayKey(engine::Culture::Date date);  // "0703"
    // The culture whose month names a language uses: "fr" -> "fr-FR"; "en-US" for every
    // language but French, German, Spanish, Italian, Portuguese, Korean, Russian, Chinese,
    // Turkish and Japanese.
    static std::string_view CultureOf(std::string_view language);
    // The day as the library's title writes it in a language: the day number and the
    // month's stand-alone name ("7 mars"), or, for "en-US", the other way round ("March 7").
    static std::string LocalizedDate(std::string_view language, engine::Culture::Date date);

protected:
    void OnCreate() override;

private:
    void Initialize();
    Status Restore();
    // The stored picture or overlay, decoded; deleted when it no longer decodes.
    std::shared_ptr<engine::Texture> RestorePicture(const std::string& path);
    engine::Routine DownloadDaily(int status);
    bool askTogether_ = true;  // the last pass finished: the next asks for every piece at once
    // Waits for one request's answer; a failed one is told to the library and costs the
    // pass a pause.
    engine::Routine Ask(ContentRequest& pending, bool& answered);
    // Each step takes one piece's answer and answers the status it reached; every piece's
    // request is made before any is awaited, so the three come together.
    engine::Routine FetchRecord(ContentRequest& pending, int& status);
    engine::Routine FetchPicture(ContentRequest& pending, const std::string& path,
                                 std::shared_ptr<engine::Texture>& picture, int& status);
    engine::Routine WaitAndRetry(int status);
    void RetryDownload(int status);
    void StoreRecord();
    void BuildDailyLevel(const nlohmann::json& stored);
    void OnDailyLoaded();
    void OnDailyFailed();

    nlohmann::json record_;  // the stored record; null while there is none for today
};

}  // namespace game
