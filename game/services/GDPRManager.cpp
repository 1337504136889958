/*
 * Builds and shows the popup that asks for consent, in the device's language or else in English.
 * The constructor turns the table of texts into maps by language, with placeholders where the link
 * addresses go. OnCreate picks the language, and OnStart puts the texts, with the addresses filled
 * in, on a new canvas and connects its button to Accept. Accept stores the answer under the key
 * that Analytics checks before it asks, then removes the popup and this object.
 */
#include "game/services/GDPRManager.h"

#include <array>

#include "engine/io/Preferences.h"
#include "engine/locale/Culture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/services/Analytics.h"
#include "game/services/OpenHyperlinks.h"
#include "platform/WebPages.h"

namespace Skelvane {

namespace {

// One language's popup: the consent text is assembled from the three parts around its two
// link texts.
struct ConsentTexts {
    // Entries fill these by position. `after` holds words that follow the second link, as German
    // and Dutch need for their closing verb; in the other entries it is empty. The spaces around
    // the links belong to the parts, because nothing is added when they are joined.
    std::string_view language, welcome, beforeTerms, terms, between, privacy, after, accept;
};

// Each language code appears once: it becomes the key of the three maps, where a second entry
// would overwrite the first. "en" has to stay, since OnCreate falls back to it and OnStart reads
// the maps with at(), which throws on a missing key.
constexpr std::array kConsentTexts = {
    ConsentTexts{"en", "Welcome!",
                 "To continue playing, you need to confirm that you agree to our ",
                 "Terms of Service", " and have read our ", "Privacy Policy", "", "Accept"},
    ConsentTexts{"fr", "Bienvenue!",
                 "Pour continuer à jouer, vous devez confirmer que vous acceptez nos ",
                 "conditions d'utilisation", " et que vous avez lu notre ",
                 "politique de confidentialité", "", "Accepter"},
    ConsentTexts{"de", "Herzlich willkommen!",
                 "Um weiter spielen zu können, müssen Sie bestätigen, dass Sie unseren ",
                 "Nutzungsbedingungen zustimmen", " und unsere ", "Datenschutzrichtlinie",
                 " gelesen haben", "Akzeptieren"},
    ConsentTexts{"es", "¡Bienvenido!",
                 "Para continuar jugando, debe confirmar que acepta nuestros ",
                 "Términos de Servicio", " y que ha leído nuestra ", "Política de Privacidad", "",
                 "Aceptar"},
    ConsentTexts{"it", "Benvenuto!",
                 "Per continuare a giocare, è necessario confermare l'accettazione dei nostri ",
                 "Termini di servizio", " e aver letto la nostra ", "Informativa sulla privacy", "",
                 "Accetta"},
    ConsentTexts{"nl", "Welkom!",
                 "Om door te spelen, moet je bevestigen dat je akkoord gaat met onze ",
                 "Servicevoorwaarden", " en ons ", "Privacybeleid", " hebt gelezen", "Accepteren"},
    ConsentTexts{"pt", "Bem vinda!",
                 "Para continuar jogando, você precisa confirmar que concorda com nossos ",
                 "Termos de Serviço", " e leu nossa ", "Política de Privacidade", "", "Aceitar"},
    ConsentTexts{"pl", "Witamy!", "Aby kontynuować grę, musisz potwierdzić, że akceptujesz nasze ",
                 "Warunki korzystania", " z usługi i zapoznasz się z naszą ",
                 "Polityką prywatności", "", "Akceptuj"},
    ConsentTexts{"el", "Καλώς ορίσατε!",
                 "Για να συνεχίσετε να παίζετε, πρέπει να επιβεβαιώσετε ότι συμφωνείτε με τους ",
                 "Όρους Παροχής", " Υπηρεσιών και να διαβάσετε την Πολιτική Προστασίας ",
                 "Προσωπικών Δεδομένων", "", "Αποδοχή"},
    ConsentTexts{"hu", "Üdvözöljük!",
                 "A játék folytatásához meg kell erősítenie, hogy elfogadja az ",
                 "Általános Szerződési Feltételeinket", ", és elolvasta ",
                 "adatvédelmi szabályzatunkat", "", "Elfogadás"},
    ConsentTexts{"bg", "Добре дошли!",
                 "За да продължите да играете, трябва да потвърдите, че сте съгласни с ",
                 "Общите ни условия", " и сте прочели нашата ", "Декларация за поверителност", "",
                 "Приемане"},
    ConsentTexts{"ro", "Bine ati venit!",
                 "Pentru a continua să jucați, trebuie să confirmați că sunteți de acord cu ",
                 "Termenii și condițiile", " și că ați citit ",
                 "Politica noastră de confidențialitate", "", "Acceptați"},
    ConsentTexts{"cs", "Vítejte!",
                 "Chcete-li pokračovat v přehrávání, musíte potvrdit souhlas s našimi ",
                 "smluvními podmínkami", " a přečíst si naše ", "zásady ochrany osobních údajů", "",
                 "Přijmout"},
    ConsentTexts{
        "sh", "Dobrodošli!", "Da biste nastavili reprodukciju, morate potvrditi prihvaćanje naših ",
        "Uvjeta pružanja usluge", " i pročitajte naše ", "Pravila o privatnosti", "", "Prihvati"},
};

// A rich-text link around a coloured link text; `id` is the placeholder of its address.
std::string Link(std::string_view id, std::string_view text) {
    return "<link=\"" + std::string(id) + "\"><color=#1A88FF>" + std::string(text) +
           "</color></link>";
}

// The search resumes behind the inserted text, so an address that itself contains the placeholder
// is not replaced again. `what` must not be empty: it would match at every position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view by) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
}

}  // namespace

GDPRManager::GDPRManager() {
    for (const ConsentTexts& t : kConsentTexts) {
        const std::string language(t.language);
        welcome[language] = t.welcome;
        // {1} stands for the address of the terms and {2} for that of the privacy policy. The
        // stored text keeps them; DescriptionWithLinks fills them in on a copy.
        description[language] = std::string(t.beforeTerms) + Link("{1}", t.terms) +
                                std::string(t.between) + Link("{2}", t.privacy) +
                                std::string(t.after);
        accept[language] = t.accept;
    }
}

// Gives the table's code for a device language: "hr", "sr" and "bs" share the "sh" entry, "fr"
// stays "fr", and a code without an entry, such as "ja", gives "". The code has to match in full.
std::string GDPRManager::LanguageFor(std::string_view deviceLanguage) const {
    for (std::string_view serboCroatian : {"hr", "sr", "bs"})
        if (deviceLanguage == serboCroatian) deviceLanguage = "sh";
    return welcome.contains(deviceLanguage) ? std::string(deviceLanguage) : std::string();
}

std::string GDPRManager::DescriptionWithLinks(std::string_view language) const {
    auto it = description.find(language);
    if (it == description.end()) return {};
    std::string text = it->second;
    if (platform::WebPages::HasPages()) {
        ReplaceAll(text, "{1}", platform::WebPages::TermsUrl());
        ReplaceAll(text, "{2}", platform::WebPages::PrivacyUrl());
    }
    return text;
}

void GDPRManager::OnCreate() {
    GDPR_language = "en";
    if (std::string device = LanguageFor(engine::Culture::SystemLanguage()); !device.empty())
        GDPR_language = std::move(device);
}

void GDPRManager::OnStart() {
    if (!canvasTemplate) return;
    engine::GameObject& canvas = engine::Engine::Current().Instantiate(canvasTemplate);
    popup = canvas.handle();
    const std::vector<engine::TextLabel*> labels =
        canvas.GetComponentsInChildren<engine::TextLabel>(true);
    // The order has to match the order in which the canvas returns its labels: title, consent
    // text, then two labels with the accept word. Surplus labels keep their own text, and with
    // fewer labels the last texts are left out.
    const std::array<std::string, 4> texts = {welcome.at(GDPR_language),
                                              DescriptionWithLinks(GDPR_language),
                                              accept.at(GDPR_language), accept.at(GDPR_language)};
    for (std::size_t i = 0; i < texts.size() && i < labels.size(); ++i) labels[i]->text = texts[i];
    for (engine::Button* button : canvas.GetComponentsInChildren<engine::Button>(true)) {
        // The consent text takes taps for its links; the popup's button is another.
        if (button->gameObject().GetComponent<game::OpenHyperlinks>()) continue;
        // Captures a handle instead of `this`, so a tap that arrives after the object is gone does
        // nothing.
        button->onClick = [self = handle<GDPRManager>()] {
            if (self) self->Accept();
        };
        break;
    }
}

void GDPRManager::Accept() {
    // Once this key exists, ShowGDPRConsent returns at once; as long as it is missing, a later
    // request brings the popup up again.
    engine::Preferences::SetInt(Analytics::kConsentKey, 1);
    engine::Engine& engine = engine::Engine::Current();
    if (popup) engine.Destroy(*popup);
    engine.Destroy(gameObject());
}

}  // namespace Skelvane
