/*
 * Ties a web request to its owner's lifetime: made on construction, awaited with Answer, then
 * judged by Succeeded.
 */
#include "game/level/ContentRequest.h"

#include "game/services/SkelvaneManager.h"

namespace game {

ContentRequest::ContentRequest(const std::string& url)
    : request(engine::WebRequest::Get(
          url, {{"user-agent", Skelvane::SkelvaneManager::GetPackageName()}})) {}

ContentRequest::~ContentRequest() {
    if (request && !request->IsDone()) request->Abort();
}

engine::Routine ContentRequest::Answer() const {
    // A request that was reset ends the wait as well, and Succeeded is then false.
    co_await engine::WaitUntil{[this] { return !request || request->IsDone(); }};
}

bool ContentRequest::Succeeded() const {
    return request && request->result() == engine::WebRequest::Result::Success &&
           !request->bytes().empty();
}

}  // namespace game
