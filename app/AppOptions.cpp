#include "app/AppOptions.h"

#include <charconv>

namespace app {

namespace {
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
}  // namespace

AppOptions ParseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (auto v = value()) o.dataDir = *v;
        } else if (a == "--settings") {
            if (auto v = value()) o.settingsFile = *v;
        } else if (a == "--frames") {
            if (auto v = value(); v && (!ParseInt(*v, o.frames) || o.frames < 0))
                o.error = "--frames takes a whole number of frames";
        } else {
            o.error = "unknown option " + a;
        }
    }
    return o;
}

std::string Usage() {
    return "usage: secondlook [options]\n"
           "  --data-dir DIR    where progress and downloaded levels are kept\n"
           "                    (default: $XDG_DATA_HOME/secondlook or ~/.local/share/secondlook)\n"
           "  --settings FILE   settings file (content server address and the like)\n"
           "  --headless        run without a window\n"
           "  --frames N        run N frames, then exit\n"
           "  --help            this text\n";
}

}  // namespace app
