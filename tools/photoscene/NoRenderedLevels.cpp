/*
 * Answers for a build without rendered levels: no themes, no renderer, every recipe refused.
 */
#include "tools/photoscene/RenderedLevel.h"

namespace photoscene {

const std::vector<std::string>& Themes() {
    // Static, because the returned reference must outlive the call.
    static const std::vector<std::string> none;
    return none;
}

RenderLook ThemeLook(const std::string&) {
    return {};
}

bool RendererAvailable() {
    return false;
}

std::optional<RenderedLevel> MakeRenderedLevel(const RenderedRecipe&, std::string* error) {
    // Null is allowed; the empty result alone signals failure.
    if (error) *error = "this level maker was built without rendered levels";
    return std::nullopt;
}

}  // namespace photoscene
