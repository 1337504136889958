// The floor of downloading levels: a plain loop that fetches each level's four files in
// turn with libcurl's easy interface, a fresh connection for each file (or, with --reuse,
// one connection kept for all), checks each as the game does (the difference data is a
// JSON object, a picture decodes with SDL_image) and writes it as the game does (a
// temporary file, flushed to the disk, renamed). No window, no frames.
//
//   reference_level_download --url http://127.0.0.1:8080/diff/levels/ --first 21 --last 60
//                            --data DIR [--reuse]
#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

bool Usable(std::string_view folder, const std::string& body) {
    if (body.empty()) return false;
    if (folder == "jsons") return body.front() == '{' && body.find("\"data\"") != std::string::npos;
    SDL_Surface* picture =
        IMG_Load_RW(SDL_RWFromConstMem(body.data(), static_cast<int>(body.size())), 1);
    SDL_FreeSurface(picture);
    return picture != nullptr;
}

bool Write(const std::string& path, const std::string& body) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    return written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string url, data;
    int first = 21, last = 60;
    bool reuse = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--reuse") reuse = true;
        if (i + 1 >= argc) break;
        if (flag == "--url") url = argv[i + 1];
        if (flag == "--data") data = argv[i + 1];
        if (flag == "--first") first = std::atoi(argv[i + 1]);
        if (flag == "--last") last = std::atoi(argv[i + 1]);
    }
    if (url.empty() || data.empty()) return 2;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const struct {
        const char *request, *folder, *extension;
    } files[] = {{"json/", "jsons", ".json"},
                 {"jpg/", "jpgs", ".jpg"},
                 {"thumb/", "thumbs", ".jpg"},
                 {"png/", "pngs", ".png"}};
    for (const auto& file : files) ::mkdir((data + "/" + file.folder).c_str(), 0755);
    CURL* kept = reuse ? curl_easy_init() : nullptr;
    int failed = 0;
    for (int id = first; id <= last; ++id)
        for (const auto& file : files) {
            const std::string name = std::to_string(id) + file.extension;
            CURL* easy = kept ? kept : curl_easy_init();
            std::string body;
            curl_easy_setopt(easy, CURLOPT_URL, (url + file.request + name).c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
            long status = 0;
            const bool answered =
                curl_easy_perform(easy) == CURLE_OK &&
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
                status == 200;
            if (!kept) curl_easy_cleanup(easy);
            if (!answered || !Usable(file.folder, body) ||
                !Write(data + "/" + file.folder + "/" + name, body))
                ++failed;
        }
    if (kept) curl_easy_cleanup(kept);
    curl_global_cleanup();
    if (failed) std::fprintf(stderr, "reference_level_download: %d files failed\n", failed);
    return failed ? 1 : 0;
}
