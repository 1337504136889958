#pragma once
// The consent popup, asked for by the native SDK (Analytics::ShowGDPRConsent) until the
// player has accepted: a welcome, the consent text with its two links (the terms of service
// and the privacy policy, opened by OpenHyperlinks) and one button that records the
// acceptance under "gdprconsent" and takes the popup away. There is no way to decline: the
// popup stays until the button is pressed, or until the scene it came with ends, in which
// case nothing is stored and the SDK asks again later.
//
// Its texts are its own, in 14 languages (the device's, else English), not the game's text
// tables: the SDK may ask before the game has chosen its language, and the texts must read
// the same in every game of the maker.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"

namespace Skelvane {

class GDPRManager : public engine::Component {
public:
    // By ISO 639 language code ("en", "fr", "sh" for Serbo-Croatian).
    using Texts = std::map<std::string, std::string, std::less<>>;

    std::string GDPR_language = "en";  // the popup's language
    Texts welcome;                     // the title
    Texts description;                 // the consent text, links written with {1} and {2}
    Texts accept;                      // the button

    // "GDPRCanvas", the popup: its text labels in hierarchy order are the title, the consent
    // text, then the button's two labels (its shadow and its face); its first button that is
    // not the consent text's own (OpenHyperlinks) accepts.
    static inline engine::ObjectTemplate canvasTemplate;
    engine::Handle<engine::GameObject> popup;  // the instantiated canvas, while it is up

    GDPRManager();  // fills the three dictionaries

    // The dictionaries' language for a device language: the language itself, with the
    // codes of Croatian, Serbian and Bosnian read as Serbo-Croatian; "" when there is none.
    std::string LanguageFor(std::string_view deviceLanguage) const;
    // The consent text of `language` with the pages' addresses in its links: {1} the terms,
    // {2} the privacy policy. Without a web host the placeholders stay, and a tap on a link
    // says the page is not available.
    std::string DescriptionWithLinks(std::string_view language) const;

    // The button: "gdprconsent" = 1, and the popup and its manager go.
    void Accept();

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Skelvane
