#pragma once
// What a web request may take, set on each transfer before it starts: how long it may
// last, how slow it may go, where it may be redirected. Kept apart from how transfers are
// driven, so either can change alone.
//
// - Time: at most `overallSeconds` in all; slower than `lowSpeedBytesPerSecond` averaged
//   over any `lowSpeedSeconds` ends it. A file trickled out a few bytes a second then
//   fails, and the download queue moves it behind the others, where it had held every
//   download for ever.
// - Redirects: at most 10, to http or https on the same host name only (a content host's
//   own paths and its http -> https upgrade); never to another host, and never from https
//   down to http. A redirect elsewhere is refused before its request is sent.
#include <memory>
#include <string>

namespace engine {

struct TransferLimits {
    // Far above a level file's time on a slow phone connection (a 2 MB picture at
    // 30 KB/s takes some 70 s), far below for ever.
    long overallSeconds = 300;
    long lowSpeedBytesPerSecond = 512;
    long lowSpeedSeconds = 30;
};

// The rules of one transfer; it must outlive the transfer (its request holds it).
class TransferPolicy {
public:
    TransferPolicy();
    ~TransferPolicy();
    TransferPolicy(const TransferPolicy&) = delete;
    TransferPolicy& operator=(const TransferPolicy&) = delete;

    // Sets the limits and the redirect rules on a transfer (a CURL*) for `url`, its address.
    void Apply(void* easy, const std::string& url, const TransferLimits& limits);

    struct Transfer;  // what the host check needs

private:
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
