#pragma once
// The daily level: keyed by day and month, downloaded each day, its record kept in the
// preference store. The board reads the daily level's pictures and difference text here,
// and the win screen reports the daily win. Its download and record are built with the
// daily level itself; until then no instance exists and every caller passes it by.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/Texture.h"
#include "game/state/Level.h"

namespace game {

class DailyManager : public engine::Component {
public:
    static inline engine::Handle<DailyManager> instance;

    std::shared_ptr<engine::Texture> dailyJpg;  // the photograph
    std::shared_ptr<engine::Texture> dailyPng;  // the overlay
    std::string dailyJsonTxt;                   // the difference file's text
    std::string today;                          // the day's key, "DDMM"
    // What the library's daily banner shows.
    bool dailyLoaded = false;  // picture, overlay and difference data of today are in memory
    bool dailyFailed = false;  // a request failed since the last complete load
    bool dailyPlayed = false;  // today's daily level has been won
    std::shared_ptr<Level> dailyLevel;  // its progress record, id -1
    std::string localizedDate;          // today as the player's language writes it

    // Today's key, or "" while there is no daily level (event names still read well).
    static std::string Today() { return instance ? instance->today : std::string(); }

    // Records that today's daily level was won.
    virtual void DailyWon() = 0;
};

}  // namespace game
