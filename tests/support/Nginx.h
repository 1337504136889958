#pragma once
// Debian's nginx serving a folder as static files on a free loopback port, as a content
// host or CDN serves the content tree: over HTTP, or over HTTPS (HTTP/2 offered) with a
// server certificate issued by an authority the test makes with the openssl command. Its
// configuration, logs and certificates live in a temporary folder; it runs in the
// foreground as one process and is stopped with the test. The access log names the
// connection of every request.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Files.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace testing_support {

class Nginx {
public:
    struct Logged {
        std::string path;
        int status = 0;
        long connection = 0;
    };

    Nginx(std::filesystem::path root, bool https) : https_(https) {
        if (https && !MakeCertificates()) return;
        for (int attempt = 0; attempt < 5 && pid_ == 0; ++attempt) Start(root);
    }
    ~Nginx() {
        if (pid_ == 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    bool running() const { return pid_ != 0; }
    std::string url() const {
        return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
    }
    // The test authority's certificate, for the client to trust (HTTPS only).
    std::filesystem::path authority() const { return dir_.path() / "authority.pem"; }

    // Every request logged so far, in order.
    std::vector<Logged> Requests() const {
        std::vector<Logged> all;
        std::ifstream log(dir_.path() / "access.log");
        for (Logged r; log >> r.connection >> r.status >> r.path;) all.push_back(r);
        return all;
    }

private:
    bool MakeCertificates() {
        const std::string d = dir_.path().string();
        engine::files::WriteAtomically(dir_.path() / "server.ext",
                                       "basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1\n");
        const std::string quiet = " >/dev/null 2>&1";
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
        return std::system(("openssl req -x509" + ec + " -keyout " + d + "/authority.key -out " +
                            d + "/authority.pem -days 1 -subj /CN=Test-Authority" +
                            " -addext basicConstraints=critical,CA:TRUE" +
                            " -addext keyUsage=critical,keyCertSign,cRLSign" + quiet)
                               .c_str()) == 0 &&
               std::system(("openssl req" + ec + " -keyout " + d + "/server.key -out " + d +
                            "/server.csr -subj /CN=127.0.0.1" + quiet)
                               .c_str()) == 0 &&
               std::system(("openssl x509 -req -in " + d + "/server.csr -CA " + d +
                            "/authority.pem -CAkey " + d + "/authority.key -CAcreateserial -out " +
                            d + "/server.pem -days 1 -extfile " + d + "/server.ext" + quiet)
                               .c_str()) == 0;
    }

    void Start(const std::filesystem::path& root) {
        port_ = FreeLoopbackPort();
        const std::string d = dir_.path().string();
        std::ostringstream conf;
        conf << "daemon off;\nmaster_process off;\npid " << d << "/nginx.pid;\n"
             << "error_log " << d << "/error.log;\nevents { worker_connections 64; }\n"
             << "http {\n  log_format bare '$connection $status $uri';\n"
             << "  access_log " << d << "/access.log bare;\n"
             << "  client_body_temp_path " << d << "/body;\n  proxy_temp_path " << d
             << "/proxy;\n  fastcgi_temp_path " << d << "/fastcgi;\n  uwsgi_temp_path " << d
             << "/uwsgi;\n  scgi_temp_path " << d << "/scgi;\n"
             << "  types { image/jpeg jpg; image/png png; application/json json; }\n"
             << "  default_type text/plain;\n  server {\n    listen 127.0.0.1:" << port_
             << (https_ ? " ssl http2" : "") << ";\n    root " << root.string() << ";\n";
        if (https_)
            conf << "    ssl_certificate " << d << "/server.pem;\n    ssl_certificate_key " << d
                 << "/server.key;\n";
        conf << "  }\n}\n";
        engine::files::WriteAtomically(dir_.path() / "nginx.conf", conf.str());
        const std::string config = d + "/nginx.conf", prefix = d + "/", errors = d + "/error.log";
        std::vector<const char*> argv = {"nginx",        "-p", prefix.c_str(), "-c",
                                         config.c_str(), "-e", errors.c_str(), nullptr};
        pid_t pid = 0;
        if (::posix_spawnp(&pid, "nginx", nullptr, nullptr, const_cast<char**>(argv.data()),
                           environ) != 0)
            return;
        // Listening once a connection to the port is taken; gone when the port was taken.
        for (int i = 0; i < 2000; ++i) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port_));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool up =
                ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (up) {
                pid_ = pid;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }

    TempDir dir_;
    bool https_;
    int port_ = 0;
    pid_t pid_ = 0;
};

}  // namespace testing_support
