// content-server: serves a content tree on loopback for the game and its tests.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/content-server/ContentServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: content-server ROOT [--port N] [--host 127.0.0.1]\n"
                 "         [--fail SHARE] [--fail-status CODE] [--truncate SHARE]\n"
                 "         [--delay-ms MS] [--status CODE]\n"
                 "  ROOT holds diff/ (see levelmaker tree). SHARE is 0 to 1: with 0.25 every\n"
                 "  fourth request fails (--fail, answered CODE, default 503) or has its body\n"
                 "  cut short (--truncate). --status answers every request with CODE.\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string host = "127.0.0.1";
    int port = 8080;
    contentserver::Faults faults;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        if (a == "--port")
            port = std::atoi(v);
        else if (a == "--host")
            host = v;
        else if (a == "--fail")
            faults.failShare = std::atof(v);
        else if (a == "--fail-status")
            faults.failStatus = std::atoi(v);
        else if (a == "--truncate")
            faults.truncateShare = std::atof(v);
        else if (a == "--delay-ms")
            faults.delayMs = std::atoi(v);
        else if (a == "--status")
            faults.forceStatus = std::atoi(v);
        else
            return Usage();
    }
    contentserver::ContentServer server(argv[1], faults);
    server.SetLogger([](const contentserver::RequestRecord& r) {
        std::printf("%s\n", contentserver::LogLine(r).c_str());
        std::fflush(stdout);
    });
    const int bound = server.Start(host, port);
    if (bound < 0) {
        std::fprintf(stderr, "content-server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::printf("serving %s on http://%s:%d/\n", argv[1], host.c_str(), bound);
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
