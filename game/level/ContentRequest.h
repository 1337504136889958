#pragma once
// One GET to the content server, as the level queue and the daily level make them: the
// header "user-agent" carries the app's package name, and a request still out when its
// routine stops (the object destroyed, the scene left) is aborted with it.
//
//   ContentRequest pending(StaticData::baseDailyUrl + "json/0703.json");
//   co_await pending.Answer();
//   if (pending.Succeeded()) use(pending.request->bytes());
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/io/WebRequest.h"

namespace game {

struct ContentRequest {
    std::shared_ptr<engine::WebRequest> request;  // reset to let the answer go early

    explicit ContentRequest(const std::string& url);
    ~ContentRequest();
    ContentRequest(const ContentRequest&) = delete;
    ContentRequest& operator=(const ContentRequest&) = delete;

    // Waits, a frame at a time, until the answer is in (or the request failed).
    engine::Routine Answer() const;
    // No network error, a success status and a body that is not empty.
    bool Succeeded() const;
};

}  // namespace game
