// content-server: serves a content tree on loopback for the game and its tests.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/content-server/ContentServer.h"

namespace {
// Written by the signal handler and polled by main. The handler may safely do no more than set a
// flag of this type, so stopping the server is left to main's thread.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

// "500,503" -> {500, 503}.
std::vector<int> Statuses(const std::string& list) {
    // An entry that is no number becomes 0, since atoi reports no error.
    std::vector<int> statuses;
    std::stringstream in(list);
    for (std::string code; std::getline(in, code, ',');)
        statuses.push_back(std::atoi(code.c_str()));
    return statuses;
}

// Returns the exit code so that main can end with "return Usage()". 2 means a wrong command line,
// 1 that the server could not listen.
int Usage() {
    std::fprintf(stderr,
                 "usage: content-server ROOT [--port N] [--host 127.0.0.1]\n"
                 "         [--fail SHARE] [--fail-status CODE[,CODE...]] [--truncate SHARE]\n"
                 "         [--empty SHARE] [--corrupt SHARE] [--slow SHARE] [--slow-ms MS]\n"
                 "         [--delay-ms MS] [--status CODE]\n"
                 "  ROOT holds diff/ (see levelmaker tree). SHARE is 0 to 1: with 0.25 every\n"
                 "  fourth request fails (--fail, answered with the CODEs in turn, default\n"
                 "  503), has its body cut short (--truncate), gets an empty body (--empty)\n"
                 "  or one that is no level file (--corrupt), each kind among the requests\n"
                 "  the kinds before it left alone. --slow delays that share of answers by\n"
                 "  --slow-ms, --delay-ms delays every answer. --status answers every\n"
                 "  request with CODE.\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") return Usage();
    std::string host = "127.0.0.1";
    int port = 8080;
    contentserver::Faults faults;
    // Options start at 2 because argv[1] is ROOT. Each takes a value, which ++i steps over: in
    // "ROOT --port 9000 --fail 0.25" the flags are read at 2 and 4. A flag at the very end has no
    // value and ends in the usage text.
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
            faults.failStatuses = Statuses(v);
        else if (a == "--truncate")
            faults.truncateShare = std::atof(v);
        else if (a == "--empty")
            faults.emptyShare = std::atof(v);
        else if (a == "--corrupt")
            faults.corruptShare = std::atof(v);
        else if (a == "--slow")
            faults.slowShare = std::atof(v);
        else if (a == "--slow-ms")
            faults.slowMs = std::atoi(v);
        else if (a == "--delay-ms")
            faults.delayMs = std::atoi(v);
        else if (a == "--status")
            faults.forceStatus = std::atoi(v);
        else
            return Usage();
    }
    contentserver::ContentServer server(argv[1], faults);
    // Set before Start so that the first request is logged too. The flush makes each line appear
    // at once when the output goes to a pipe or a file.
    server.SetLogger([](const contentserver::RequestRecord& r) {
        std::printf("%s\n", contentserver::LogLine(r).c_str());
        std::fflush(stdout);
    });
    const int bound = server.Start(host, port);
    if (bound < 0) {
        std::fprintf(stderr, "content-server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // Printed only once the server listens, with the port Start returned: after "--port 0" this
    // line is where a caller learns the real one.
    std::printf("serving %s on http://%s:%d/\n", argv[1], host.c_str(), bound);
    std::fflush(stdout);
    // From here Ctrl-C or a terminate request ends the loop below at its next look, about 100 ms
    // later at most, and Stop runs before the server is destroyed.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
