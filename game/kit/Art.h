#pragma once
// The game's look and sound as data: the name of every sprite and sound the screens use,
// grouped by screen, the palette, and the few layout facts the art carries (slicing borders,
// where a tile's number sits). The sprites are rendered from assets/art/*.svg by the build
// into "Sprites/<name>"; the sounds are written by tools/synth into "Sounds/" and "Music/".
// docs/LOOK.md shows them all.
#include <array>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"

namespace game::art {

// Sprites are rendered at 2.56 texture pixels per UI unit: a 100-unit icon is 256 pixels, and
// on a 2560-pixel-high screen (1000 units) every sprite is drawn pixel for pixel.
inline constexpr float kPixelsPerUnit = 2.56f;

// A sliced sprite's unstretched edges, given in UI units of the art.
constexpr engine::SpriteBorder BorderInUnits(float left, float bottom, float right, float top) {
    return {left * kPixelsPerUnit, bottom * kPixelsPerUnit, right * kPixelsPerUnit,
            top * kPixelsPerUnit};
}

// The one palette (assets/art/palette.css holds the same values for the art).
namespace palette {
using engine::Color;
inline constexpr Color kInk = Color::FromRgb(0x2B2D42);      // text on light backgrounds
inline constexpr Color kInkSoft = Color::FromRgb(0x5C607A);  // secondary text
inline constexpr Color kPaper = Color::FromRgb(0xFFFFFF);    // panels
inline constexpr Color kPaperLip = Color::FromRgb(0xD5D9E8);
inline constexpr Color kCloud = Color::FromRgb(0xEEF1F8);  // insets, empty states
inline constexpr Color kCloudDark = Color::FromRgb(0xC3C9DB);
inline constexpr Color kCream = Color::FromRgb(0xFFF4E4);  // the library's page
inline constexpr Color kNight = Color::FromRgb(0x1C1E2E);  // the board behind the pictures
inline constexpr Color kGreen = Color::FromRgb(0x1E9E5A);  // confirm, play, solved
inline constexpr Color kGreenLip = Color::FromRgb(0x157A44);
inline constexpr Color kBlue = Color::FromRgb(0x2D7FF0);  // secondary actions
inline constexpr Color kBlueLip = Color::FromRgb(0x1D5FC0);
inline constexpr Color kOrange = Color::FromRgb(0xE8661E);  // adverts, rewards
inline constexpr Color kOrangeLip = Color::FromRgb(0xB84C10);
inline constexpr Color kGrape = Color::FromRgb(0x7A5AF0);  // bonus levels, banners
inline constexpr Color kGrapeLip = Color::FromRgb(0x5A3CC8);
inline constexpr Color kCoral = Color::FromRgb(0xF0435A);  // hearts, mistakes, badges
inline constexpr Color kCoralLip = Color::FromRgb(0xC02A40);
inline constexpr Color kGold = Color::FromRgb(0xFFC02E);  // stars, hints
inline constexpr Color kGoldLip = Color::FromRgb(0xE89A00);
inline constexpr Color kGoldLight = Color::FromRgb(0xFFE08A);
inline constexpr Color kMarker = Color::FromRgb(0x3DE67A);  // the found-difference ring
inline constexpr Color kMute = Color::FromRgb(0xA9B0C6);    // switches that are off
inline constexpr Color kMuteLip = Color::FromRgb(0x8A92AB);
inline constexpr Color kWhite = Color::FromRgb(0xFFFFFF);
inline constexpr Color kToast = Color::FromRgb(0x2B2D42, 0.92f);  // dark message boxes
inline constexpr Color kDim = Color::FromRgb(0x000000, 0.5f);     // behind an open popup

// The colour every text is drawn in on each background the game puts text on. Large text is
// a label of 26 units or more in bold (buttons, titles); it needs less contrast.
struct TextOn {
    std::string_view where;
    Color text;
    Color background;
    bool large;
};
inline constexpr std::array kTextColours = {
    TextOn{"panel body text", kInk, kPaper, false},
    TextOn{"panel secondary text", kInkSoft, kPaper, false},
    TextOn{"inset text", kInk, kCloud, false},
    TextOn{"library page text", kInk, kCream, false},
    TextOn{"toast and tutorial text", kWhite, kInk, false},
    TextOn{"board bar counters", kInk, kPaper, true},
    TextOn{"tile number, unfinished", kWhite, kInk, true},
    TextOn{"tile number, solved", kWhite, kGreen, true},
    TextOn{"tile number, bonus", kWhite, kGrape, true},
    TextOn{"green button", kWhite, kGreen, true},
    TextOn{"blue button", kWhite, kBlue, true},
    TextOn{"orange button", kWhite, kOrange, true},
    TextOn{"grape button and banner", kWhite, kGrape, true},
    TextOn{"coral ribbon and badge", kWhite, kCoral, true},
    TextOn{"gold bar and plate", kInk, kGold, true},
    TextOn{"reward bar track", kInk, kCloud, true},
    TextOn{"white button", kInk, kPaper, true},
    TextOn{"selected filter", kWhite, kBlue, true},
    TextOn{"win screen over night", kWhite, kNight, false},
};
}  // namespace palette

// Shared by every screen: panels, buttons, plates. Rectangles have the one corner radius
// (24 units) and a 6-unit lip at the bottom; sizes are those the screens lay them out at.
namespace common {
inline constexpr std::string_view kPanel = "Sprites/panel";    // popup panel, sliced
inline constexpr std::string_view kInset = "Sprites/inset";    // recessed rows in a panel, sliced
inline constexpr std::string_view kPlate = "Sprites/plate";    // white label plate, sliced
inline constexpr std::string_view kToast = "Sprites/toast";    // dark message box, sliced
inline constexpr std::string_view kShadow = "Sprites/shadow";  // soft shadow, sliced
inline constexpr std::string_view kButtonGreen = "Sprites/button_green";    // confirm, continue
inline constexpr std::string_view kButtonBlue = "Sprites/button_blue";      // secondary
inline constexpr std::string_view kButtonOrange = "Sprites/button_orange";  // adverts
inline constexpr std::string_view kButtonGrape = "Sprites/button_grape";    // bonus level
inline constexpr std::string_view kButtonCoral = "Sprites/button_coral";    // quit, skip
inline constexpr std::string_view kButtonWhite = "Sprites/button_white";    // tinted (filters)
// Round icon buttons, 90 to 110 units; an icon of about 60% of the button sits on them.
inline constexpr std::string_view kRoundWhite = "Sprites/round_white";
inline constexpr std::string_view kRoundBlue = "Sprites/round_blue";
inline constexpr std::string_view kRoundGold = "Sprites/round_gold";
inline constexpr std::string_view kRoundGreen = "Sprites/round_green";
inline constexpr std::string_view kRoundCoral = "Sprites/round_coral";
inline constexpr std::string_view kRoundGrape = "Sprites/round_grape";
// White glyphs on the 100-unit icon grid; tint them (ink on white, white on colours).
inline constexpr std::string_view kIconBack = "Sprites/icon_back";
inline constexpr std::string_view kIconClose = "Sprites/icon_close";
inline constexpr std::string_view kIconCheck = "Sprites/icon_check";
inline constexpr std::string_view kIconPlay = "Sprites/icon_play";
inline constexpr std::string_view kIconMenu = "Sprites/icon_menu";
inline constexpr std::string_view kIconSettings = "Sprites/icon_settings";
inline constexpr std::string_view kIconLock = "Sprites/icon_lock";
// Coloured icons.
inline constexpr std::string_view kIconHint = "Sprites/icon_hint";    // light bulb
inline constexpr std::string_view kIconVideo = "Sprites/icon_video";  // rewarded advert
inline constexpr std::string_view kIconCrown = "Sprites/icon_crown";  // bonus level
inline constexpr std::string_view kSpinner = "Sprites/spinner";       // turned while waiting

// Sliced sprites' borders (left, bottom, right, top); kSlicedSprites below says which.
inline constexpr engine::SpriteBorder kLippedBorder = BorderInUnits(32, 38, 32, 32);
inline constexpr engine::SpriteBorder kFlatBorder = BorderInUnits(32, 32, 32, 32);
inline constexpr engine::SpriteBorder kShadowBorder = BorderInUnits(40, 40, 40, 40);
}  // namespace common

// The play screen.
namespace board {
// The difference marker: drawn as a ring whose thickness follows the image's "_BoundWidth"
// (engine/media/RingMaterial.h); white, tinted with palette::kMarker.
inline constexpr std::string_view kMarker = "Sprites/marker";
inline constexpr std::string_view kSlotEmpty = "Sprites/slot_empty";    // progress slot, ~44 units
inline constexpr std::string_view kSlotFound = "Sprites/slot_found";    // diffFoundSprite
inline constexpr std::string_view kHeartEmpty = "Sprites/heart_empty";  // lives, ~80 units
inline constexpr std::string_view kHeartFull = "Sprites/heart_full";    // filled horizontally
inline constexpr std::string_view kHeartBroken = "Sprites/heart_broken";
inline constexpr std::string_view kMistake = "Sprites/mistake";       // wrong-tap mark, 100 -> 60
inline constexpr std::string_view kBadge = "Sprites/badge";           // hint count, ~44 units
inline constexpr std::string_view kBarBottom = "Sprites/bar_bottom";  // button bar, sliced
inline constexpr engine::SpriteBorder kBarBottomBorder = BorderInUnits(32, 32, 32, 32);
// The hint button is common::kRoundGrape with common::kIconHint and kBadge; back and
// settings are common::kRoundBlue with kIconBack / kIconSettings. The surprise message and
// the level title use common::kToast and common::kPlate.
}  // namespace board

// The win screen.
namespace win {
inline constexpr std::string_view kRays = "Sprites/win_rays";  // behind the picture
inline constexpr float kRaysSize = 640;  // shown at the size drawn: their edges stay smooth
inline constexpr std::string_view kCover = "Sprites/win_cover";     // completionImg, filled
inline constexpr std::string_view kRibbon = "Sprites/ribbon";       // congratulations, 600x140
inline constexpr std::string_view kBarTrack = "Sprites/bar_track";  // reward bar, sliced
inline constexpr std::string_view kBarFill = "Sprites/bar_fill";    // barRect, sliced
inline constexpr engine::SpriteBorder kBarBorder = BorderInUnits(24, 24, 24, 24);
// The picture sits on common::kPanel; the hint icons are common::kIconHint on
// common::kRoundWhite; the buttons are kButtonGreen, kButtonOrange (with kIconVideo) and
// kButtonGrape (with kIconCrown).
}  // namespace win

// The hint popup (the hint shop).
namespace shop {
inline constexpr std::string_view kPackAdvert = "Sprites/hint_pack_ad";  // ~110 units
inline constexpr std::string_view kPackSmall = "Sprites/hint_pack_1";
inline constexpr std::string_view kPackLarge = "Sprites/hint_pack_2";
// The loading frame is common::kToast with common::kSpinner.
}  // namespace shop

// The level library and its tiles.
namespace library {
// Tile frames, 200 units square, shown at a third of the screen's width. Outside a rounded
// window they paint the page colour (palette::kCream), so the thumbnail below needs no mask.
inline constexpr std::string_view kTileNormal = "Sprites/tile_normal";
inline constexpr std::string_view kTileSolved = "Sprites/tile_solved";
inline constexpr std::string_view kTileBonus = "Sprites/tile_bonus";
inline constexpr std::string_view kTileBonusOpen = "Sprites/tile_bonus_open";
inline constexpr std::string_view kTileVeil = "Sprites/tile_veil";  // progressMask, vertical fill
// The placeholder texture (loaded as a texture, not a sprite).
inline constexpr std::string_view kTilePlaceholder = "Sprites/tile_placeholder";
// Where the level number goes, as fractions of the tile (origin bottom-left).
inline constexpr engine::Rect kTileNumberPlate{0.075f, 0.075f, 0.405f, 0.195f};
inline constexpr std::string_view kBarTop = "Sprites/bar_top";  // header, sliced
inline constexpr engine::SpriteBorder kBarTopBorder = BorderInUnits(32, 38, 32, 32);
inline constexpr std::string_view kSpinnerRing = "Sprites/spinner_ring";  // loadingDaily, radial
// A tile's marks, at the middle of its picture: common::kIconLock on kMarkDisc over a wash
// of kLockedWash for a locked level; kIconDownload in kDownloadRing drawn twice on
// kMarkDisc (a faint track, a gold radial fill by the files arrived) for a level whose
// files are on their way.
inline constexpr std::string_view kMarkDisc = "Sprites/mark_disc";
inline constexpr std::string_view kDownloadRing = "Sprites/download_ring";
inline constexpr std::string_view kIconDownload = "Sprites/icon_download";
inline constexpr engine::Color kLockedWash = {palette::kCream.r, palette::kCream.g,
                                              palette::kCream.b, 0.6f};
inline constexpr std::string_view kCalendar = "Sprites/icon_calendar";  // the daily title
// Filters are common::kButtonWhite tinted kFilterOn / kFilterOff over common::kShadow; the
// daily plate is common::kPlate, its check common::kIconCheck tinted palette::kGreen; the
// daily button is common::kButtonGreen with common::kIconPlay; the toast is common::kToast.
inline constexpr engine::Color kFilterOn = palette::kBlue;
inline constexpr engine::Color kFilterOff = palette::kPaper;
inline constexpr engine::Color kFilterTextOn = palette::kWhite;
inline constexpr engine::Color kFilterTextOff = palette::kInk;
}  // namespace library

// The first-level tutorial and the lives explanation.
namespace tutorial {
inline constexpr std::string_view kHand = "Sprites/tuto_hand";  // fingertip at top centre
inline constexpr std::string_view kHandPinch = "Sprites/tuto_hand_pinch";
inline constexpr std::string_view kRing = "Sprites/tuto_ring";  // 400 -> 200 units
inline constexpr std::string_view kArrowLeft = "Sprites/tuto_arrow_left";
inline constexpr std::string_view kArrowRight = "Sprites/tuto_arrow_right";
inline constexpr std::string_view kTooltipTail = "Sprites/tooltip_tail";  // under kPanel
// The message box is common::kToast; the tooltip common::kPanel; the lives explanation
// shows board::kHeartFull on common::kPanel.
}  // namespace tutorial

// Settings, quit and rating popups.
namespace settings {
inline constexpr std::string_view kMusic = "Sprites/icon_music";
inline constexpr std::string_view kNoMusic = "Sprites/icon_music_off";
inline constexpr std::string_view kSound = "Sprites/icon_sound";
inline constexpr std::string_view kNoSound = "Sprites/icon_sound_off";
inline constexpr std::string_view kVibration = "Sprites/icon_vibration";
inline constexpr std::string_view kNoVibration = "Sprites/icon_vibration_off";
inline constexpr std::string_view kPrivacy = "Sprites/icon_privacy";
inline constexpr std::string_view kRestore = "Sprites/icon_restore";  // also the replay popup
inline constexpr std::string_view kStarEmpty = "Sprites/star_empty";
inline constexpr std::string_view kStarFull = "Sprites/star_full";
}  // namespace settings

// Particle textures: white, tinted and sized by the effects.
namespace particles {
inline constexpr std::string_view kGlow = "Sprites/particle_glow";
inline constexpr std::string_view kSparkle = "Sprites/particle_sparkle";
inline constexpr std::string_view kStar = "Sprites/particle_star";
inline constexpr std::string_view kRing = "Sprites/particle_ring";
inline constexpr std::string_view kDot = "Sprites/particle_dot";
inline constexpr std::string_view kConfetti = "Sprites/particle_confetti";
inline constexpr std::string_view kHeart = "Sprites/particle_heart";
inline constexpr std::string_view kShard = "Sprites/particle_shard";
// Which effect uses what: hint (kRing, kSparkle, gold), found (kStar, kSparkle, kMarker
// colour), broken heart (kShard, kHeart, coral), out-of-lives (kHeart, kSparkle),
// win picture (kConfetti in every button colour, kStar gold).
}  // namespace particles

// Every sprite by screen, for the tests and the contact sheet.
struct SpriteGroup {
    std::string_view screen;
    std::span<const std::string_view> names;
};
namespace detail {
inline constexpr std::string_view kCommon[] = {
    common::kPanel,       common::kInset,       common::kPlate,        common::kToast,
    common::kShadow,      common::kButtonGreen, common::kButtonBlue,   common::kButtonOrange,
    common::kButtonGrape, common::kButtonCoral, common::kButtonWhite,  common::kRoundWhite,
    common::kRoundBlue,   common::kRoundGold,   common::kRoundGreen,   common::kRoundCoral,
    common::kRoundGrape,  common::kIconBack,    common::kIconClose,    common::kIconCheck,
    common::kIconPlay,    common::kIconMenu,    common::kIconSettings, common::kIconLock,
    common::kIconHint,    common::kIconVideo,   common::kIconCrown,    common::kSpinner};
inline constexpr std::string_view kBoard[] = {
    board::kMarker,     board::kSlotEmpty, board::kSlotFound,
    board::kHeartEmpty, board::kHeartFull, board::kHeartBroken,
    board::kMistake,    board::kBadge,     board::kBarBottom};
inline constexpr std::string_view kWin[] = {win::kRays, win::kCover, win::kRibbon, win::kBarTrack,
                                            win::kBarFill};
inline constexpr std::string_view kShop[] = {shop::kPackAdvert, shop::kPackSmall, shop::kPackLarge};
inline constexpr std::string_view kLibrary[] = {
    library::kTileNormal,    library::kTileSolved,   library::kTileBonus,
    library::kTileBonusOpen, library::kTileVeil,     library::kTilePlaceholder,
    library::kBarTop,        library::kSpinnerRing,  library::kCalendar,
    library::kMarkDisc,      library::kDownloadRing, library::kIconDownload};
inline constexpr std::string_view kTutorial[] = {tutorial::kHand,       tutorial::kHandPinch,
                                                 tutorial::kRing,       tutorial::kArrowLeft,
                                                 tutorial::kArrowRight, tutorial::kTooltipTail};
inline constexpr std::string_view kSettings[] = {
    settings::kMusic,     settings::kNoMusic,     settings::kSound,   settings::kNoSound,
    settings::kVibration, settings::kNoVibration, settings::kPrivacy, settings::kRestore,
    settings::kStarEmpty, settings::kStarFull};
inline constexpr std::string_view kParticles[] = {
    particles::kGlow, particles::kSparkle,  particles::kStar,  particles::kRing,
    particles::kDot,  particles::kConfetti, particles::kHeart, particles::kShard};
}  // namespace detail
inline constexpr std::array kSpriteGroups = {
    SpriteGroup{"Shared", detail::kCommon},
    SpriteGroup{"Board", detail::kBoard},
    SpriteGroup{"Win screen", detail::kWin},
    SpriteGroup{"Hint shop", detail::kShop},
    SpriteGroup{"Library", detail::kLibrary},
    SpriteGroup{"Tutorial", detail::kTutorial},
    SpriteGroup{"Settings and rating", detail::kSettings},
    SpriteGroup{"Particles", detail::kParticles},
};

// Every sliced sprite with its borders: draw these as Image::Type::Sliced.
struct SlicedSprite {
    std::string_view name;
    engine::SpriteBorder border;
};
inline constexpr std::array kSlicedSprites = {
    SlicedSprite{common::kPanel, common::kLippedBorder},
    SlicedSprite{common::kPlate, common::kLippedBorder},
    SlicedSprite{common::kInset, common::kFlatBorder},
    SlicedSprite{common::kToast, common::kFlatBorder},
    SlicedSprite{common::kShadow, common::kShadowBorder},
    SlicedSprite{common::kButtonGreen, common::kLippedBorder},
    SlicedSprite{common::kButtonBlue, common::kLippedBorder},
    SlicedSprite{common::kButtonOrange, common::kLippedBorder},
    SlicedSprite{common::kButtonGrape, common::kLippedBorder},
    SlicedSprite{common::kButtonCoral, common::kLippedBorder},
    SlicedSprite{common::kButtonWhite, common::kLippedBorder},
    SlicedSprite{board::kBarBottom, board::kBarBottomBorder},
    SlicedSprite{library::kBarTop, library::kBarTopBorder},
    SlicedSprite{win::kBarTrack, win::kBarBorder},
    SlicedSprite{win::kBarFill, win::kBarBorder},
};

// Sounds. The effects in the order of AudioManager's `Sounds` (Button = 0 ... Diff = 7).
namespace sounds {
inline constexpr std::string_view kButton = "Sounds/Button";
inline constexpr std::string_view kCoins = "Sounds/Coins";
inline constexpr std::string_view kBack = "Sounds/Back";
inline constexpr std::string_view kHint = "Sounds/Hint";
inline constexpr std::string_view kMistake = "Sounds/Mistake";
inline constexpr std::string_view kPopup = "Sounds/Popup";
inline constexpr std::string_view kVictory = "Sounds/Victory";
inline constexpr std::string_view kDiff = "Sounds/Diff";
inline constexpr std::array kEffects = {kButton,  kCoins, kBack,    kHint,
                                        kMistake, kPopup, kVictory, kDiff};
// The rising notes of found differences: the i-th find of a level plays note i (1-based),
// and every find past the last note plays the last one.
inline constexpr std::array<std::string_view, 12> kDifferenceNotes = {
    "Sounds/Note_01", "Sounds/Note_02", "Sounds/Note_03", "Sounds/Note_04",
    "Sounds/Note_05", "Sounds/Note_06", "Sounds/Note_07", "Sounds/Note_08",
    "Sounds/Note_09", "Sounds/Note_10", "Sounds/Note_11", "Sounds/Note_12"};
// The music playlist.
inline constexpr std::array<std::string_view, 2> kMusic = {"Music/Morning_Light",
                                                           "Music/Slow_Tide"};
}  // namespace sounds

}  // namespace game::art
