#include "app/SystemBrowser.h"

#if SECONDLOOK_HAS_WINDOW
#include <SDL.h>
#endif

namespace app {

void OpenInSystemBrowser(const std::string& url) {
#if SECONDLOOK_HAS_WINDOW
    // SDL hands the address to the platform's opener as one argument, never through a shell.
    SDL_OpenURL(url.c_str());
#else
    (void)url;
#endif
}

}  // namespace app
