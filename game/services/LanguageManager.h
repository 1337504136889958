#pragma once
// The screen texts that the game's code sets, as named entries of the text tables, read in
// the current language. The language is chosen once, when the first LanguageManager is
// created: the device's language when the tables have it, else English. One live instance
// (`instance`), kept across scenes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/locale/Localization.h"
#include "engine/ui/TextLabel.h"

namespace game {

class BoardManager;

class LanguageManager : public engine::Component {
public:
    static inline engine::Handle<LanguageManager> instance;

    using Entry = engine::LocalizedString;
    Entry cancel{"cancel"};
    Entry collect{"collect"};
    Entry continueTxt{"continueTxt"};
    Entry next{"next"};
    Entry play{"play"};
    Entry restart{"restart"};
    Entry retry{"retry"};
    Entry ok{"ok"};
    Entry free{"free"};
    Entry hint_found{"hint_found"};
    Entry hints_getmore{"hints_getmore"};
    Entry life_no_more{"life_no_more"};
    Entry skip{"skip"};
    Entry already_complete_desc{"already_complete_desc"};
    Entry already_complete_title{"already_complete_title"};
    Entry daily{"daily"};
    Entry daily_completed{"daily_completed"};
    Entry library{"library"};
    Entry menu{"menu"};
    Entry settings{"settings"};
    Entry solved{"solved"};
    Entry unsolved{"unsolved"};
    Entry level{"level"};  // holds "[]" for the number
    Entry privacy{"privacy"};
    Entry play_more{"play_more"};
    Entry quit_button{"quit_button"};
    Entry quit_confirm{"quit_confirm"};
    Entry quit_title{"quit_title"};
    Entry rate{"rate"};
    Entry rating_desc{"rating_desc"};
    Entry rating_title{"rating_title"};
    Entry purchase_error{"purchase_error"};
    Entry rewarded_finish{"rewarded_finish"};
    Entry rewarded_not_available{"rewarded_not_available"};
    Entry try_again_later{"try_again_later"};
    Entry store_not_available{"store_not_available"};
    Entry purchase_confirm_button{"purchase_confirm_button"};
    Entry purchase_confirm_desc{"purchase_confirm_desc"};
    Entry purchase_confirm_title{"purchase_confirm_title"};
    Entry skipLevel{"skipLevel"};  // holds "[]" for the number
    Entry tuto_hint{"tuto_hint"};
    Entry tuto_life{"tuto_life"};
    Entry tuto_step1{"tuto_step1"};
    Entry tuto_step2{"tuto_step2"};
    Entry tuto_step_zoomed{"tuto_step_zoomed"};  // the zoomed difference: no repeat of step 1
    Entry tuto_step3{"tuto_step3"};
    Entry congratulations{"congratulations"};
    Entry collect_double{"collect_double"};
    Entry five_diff{"five_diff"};
    Entry bonus_level_title{"bonus_level_title"};
    Entry restoreTxt{"restoreTxt"};
    Entry restoredTxt{"restoredTxt"};
    Entry hardLevelTxt{"hardLevelTxt"};
    Entry downloading{"downloading"};  // a tapped level whose files are on their way
    Entry purchase_pending{"purchase_pending"};
    Entry title_tagline{"title_tagline"};            // under the game's name on the title screen
    Entry page_not_available{"page_not_available"};  // terms or privacy without a web host
    Entry credits{"credits"};                        // the credits page and its button
    Entry cannot_save{"cannot_save"};                // progress not written: the disk is full
    Entry level_damaged{"level_damaged"};            // a stored level was damaged, fetched again
    Entry credits_pictures{"credits_pictures"};      // the credits page's headings and lines
    Entry credits_pictures_note{"credits_pictures_note"};
    Entry credits_fonts{"credits_fonts"};
    Entry credits_music{"credits_music"};
    Entry credits_made_here{"credits_made_here"};
    Entry credits_by{"credits_by"};  // "[]": who made it
    Entry credits_licence_tap{"credits_licence_tap"};

    static constexpr std::string_view kPlaceholder = "[]";

    // `level` / `skipLevel` with every "[]" replaced by i.
    std::string Level(int i) const;
    std::string SkipLevel(int i) const;
    // The entry's text with every `replace` replaced by `by`; the text unchanged when
    // either is missing (or `replace` is empty).
    static std::string Replace(const Entry& text, std::optional<std::string_view> replace,
                               std::optional<std::string_view> by);

    // The first two labels of a pair get `str` (labels that are missing are passed over).
    template <class Labels>
    static void SetText(const Labels& texts, std::string_view str) {
        int set = 0;
        for (const auto& label : texts) {
            if (set++ == 2) break;
            if (engine::TextLabel* l = LabelOf(label)) l->text = std::string(str);
        }
    }

    // The level library's fixed labels: its daily-button pair, and the three filter buttons.
    template <class Menu>
    void SetMenu(Menu& menuManager) const {
        SetText(menuManager.dailyBtnText, play.text());
        SetLabel(menuManager.libraryText, library.text());
        SetLabel(menuManager.unsolvedText, unsolved.text());
        SetLabel(menuManager.solvedText, solved.text());
    }
    // The play screen's labels come from its template; nothing to set.
    void SetBoard(BoardManager& boardManager);

    static engine::TextLabel* LabelOf(engine::TextLabel* label) { return label; }
    static engine::TextLabel* LabelOf(const engine::Handle<engine::TextLabel>& label) {
        return label.get();
    }
    template <class Label>
    static void SetLabel(const Label& label, std::string_view str) {
        if (engine::TextLabel* l = LabelOf(label)) l->text = std::string(str);
    }

protected:
    void OnCreate() override;
};

}  // namespace game
