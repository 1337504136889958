/*
 * Composes one JPEG out of several levels' files: the pictures are decoded into textures, drawn
 * with cairo on one tall surface, then copied back into a texture to be encoded. Everything is
 * decoded before drawing starts, because the surface needs its full height first; a level that
 * fails to decode therefore leaves no sheet at all. BlockHeight reserves each level's space and
 * DrawLevel fills it, so the two must agree on the layout constants. Whether a board was decoded
 * picks the layout in both.
 */
#include "tools/levelmaker/ReviewSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/media/Texture.h"

namespace levelmaker {

namespace {

constexpr int kPicture = 540;  // the picture's width on a phone
constexpr int kGap = 12;
// Two pictures with a gap before, between and after: 2 * 540 + 3 * 12 = 1116. Five crop cells of
// 216 pixels (1080) fit in the same width.
constexpr int kSheetWidth = 2 * kPicture + 3 * kGap;
constexpr int kTitle = 30;
constexpr int kCrop = 96;  // a change's crop, before and after
constexpr int kCropsPerRow = 5;
constexpr int kCropCell = 2 * kCrop + 24;
constexpr int kCropRow = kCrop + 26;

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// A decoded picture as a cairo surface; with `overlay`, the overlay drawn on top.
Surface ToSurface(const engine::Texture& picture, const engine::Texture* overlay) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width(), picture.height()));
    // Cairo wants a flush before its pixels are touched directly and cairo_surface_mark_dirty
    // afterwards; without the latter it may go on drawing from a stale copy.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width() + x) * 4;
            const std::uint8_t* p = picture.pixels() + i;
            std::uint8_t rgb[3] = {p[0], p[1], p[2]};
            // Only fully opaque overlay pixels replace the picture; a partly transparent one
            // counts as no change and is not blended. Both pictures are read at the same index, so
            // the overlay covers the picture pixel for pixel.
            if (overlay && overlay->pixels()[i + 3] == 255)
                std::copy_n(overlay->pixels() + i, 3, rgb);
            // RGB24 holds each pixel as a native 32-bit number with the top byte unused, so red
            // 255, green 128, blue 0 becomes 0x00FF8000. Rows start at multiples of the stride,
            // which may exceed the width.
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
        }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// `y` is the baseline of the letters, not their top, so callers add roughly the letter height to
// the top of the space they write in.
void Text(cairo_t* cr, double x, double y, double size, const std::string& text,
          bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, 0.17, 0.18, 0.26);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Draws `source` scaled so that the picture's region `from` fills `to`.
void Blit(cairo_t* cr, cairo_surface_t* source, double fx, double fy, double fw, double tx,
          double ty, double tw, double th) {
    // One scale serves both axes, so the region's height follows as th / scale. A region 48 wide
    // drawn 96 wide is doubled.
    const double scale = tw / fw;
    cairo_save(cr);
    // The clip is set before the translation and scaling, so it is in sheet pixels. Where a region
    // reaches past the picture's edge nothing is painted and the white sheet shows through.
    cairo_rectangle(cr, tx, ty, tw, th);
    cairo_clip(cr);
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, -fx, -fy);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

struct Decoded {
    std::shared_ptr<engine::Texture> picture, overlay;
    std::vector<Circle> circles;
    std::shared_ptr<engine::Texture> board;  // the game's screenshot, when there is one
};

// A level without a board succeeds with `board` null, but a board that is given and does not
// decode fails the level. The JSON is parsed without exceptions: broken text gives a value that is
// not an object and is refused below.
std::optional<Decoded> Decode(const SheetLevel& level) {
    const LevelFiles& files = *level.files;
    Decoded d{engine::Texture::Decode(files.jpg), engine::Texture::Decode(files.png), {}, {}};
    if (!d.picture || !d.overlay) return std::nullopt;
    if (level.board && !(d.board = engine::Texture::Decode(*level.board))) return std::nullopt;
    const auto doc = nlohmann::json::parse(files.json, nullptr, false);
    if (!doc.is_object() || !doc.contains("data")) return std::nullopt;
    for (const auto& e : doc["data"])
        d.circles.push_back(PixelCircle({e.value("x", 0.0), e.value("y", 0.0), e.value("r", 0.0)}));
    return d;
}

// Beside the board, the crops two to a row, before above after.
constexpr int kBoardCropsPerRow = 2;
// 96 for the crop, 24 for gaps and 120 for the note make 240. Beside a board 540 wide the cells
// start at 564, and two of them end at 1044, inside the sheet's 1116.
constexpr int kBoardCropCell = kCrop + 2 * kGap + 120;
constexpr int kBoardCropRow = 2 * kCrop + 34;

// Rows are rounded up, and no changes means no rows. Beside a board 960 high, 8 changes need 4 *
// 226 = 904 and the board decides the height; 9 need 5 * 226 = 1130 and the crops do.
int BlockHeight(const Decoded& d) {
    const std::size_t changes = d.circles.size();
    if (d.board) {
        const int rows = static_cast<int>((changes + kBoardCropsPerRow - 1) / kBoardCropsPerRow);
        return kTitle + std::max(d.board->height(), rows * kBoardCropRow) + 2 * kGap;
    }
    const int rows = static_cast<int>((changes + kCropsPerRow - 1) / kCropsPerRow);
    return kTitle + kPicture * kPhotoHeight / kPhotoWidth + kGap + rows * kCropRow + 2 * kGap;
}

void Ring(cairo_t* cr, double x, double y, double r) {
    cairo_set_source_rgb(cr, 1, 0.16, 0.78);
    cairo_set_line_width(cr, 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// The board as the game drew it, and each change cropped beside it.
void DrawBoardLevel(cairo_t* cr, const SheetLevel& level, const Decoded& d, double top) {
    Text(cr, kGap, top + 21, 17, level.title, true);
    const double boardTop = top + kTitle;
    const Surface board = ToSurface(*d.board, nullptr);
    Blit(cr, board.get(), 0, 0, d.board->width(), kGap, boardTop, d.board->width(),
         d.board->height());
    const Surface before = ToSurface(*d.picture, nullptr);
    const Surface after = ToSurface(*d.picture, d.overlay.get());
    const double left = 2 * kGap + d.board->width();
    for (std::size_t k = 0; k < d.circles.size(); ++k) {
        const Circle& c = d.circles[k];
        const double x = left + (k % kBoardCropsPerRow) * (kCrop + kBoardCropCell - kCrop);
        const double y = boardTop + (k / kBoardCropsPerRow) * kBoardCropRow;
        // The crop leaves 8 picture pixels round the circle on each side. A radius of 16 gives a
        // side of 48 and a scale of 2, so the ring is drawn with radius 32 in the 96 pixel crop.
        const double side = 2 * c.r + 16, scale = kCrop / side;
        Blit(cr, before.get(), c.x - side / 2, c.y - side / 2, side, x, y, kCrop, kCrop);
        Blit(cr, after.get(), c.x - side / 2, c.y - side / 2, side, x, y + kCrop + 4, kCrop, kCrop);
        Ring(cr, x + kCrop / 2.0, y + kCrop + 4 + kCrop / 2.0, c.r * scale);
        Text(cr, x + kCrop + 6, y + 14, 13, std::to_string(k), true);
        // The note, in lines of about 18 letters beside the crops.
        std::string note = k < level.notes.size() ? level.notes[k] : "";
        // At most seven lines are drawn; the rest of a longer note is left out.
        for (int line = 0; !note.empty() && line < 7; ++line) {
            // Breaks at the last space up to index 18: "a lamp without its shade" becomes "a lamp
            // without its" and "shade". With no space to break at, the line is cut at 18.
            std::size_t cut = note.size() <= 18 ? note.size() : note.rfind(' ', 18);
            if (cut == std::string::npos || cut == 0) cut = std::min<std::size_t>(18, note.size());
            Text(cr, x + kCrop + 6, y + 32 + line * 14, 11, note.substr(0, cut));
            // Steps over the space as well; the minimum keeps substr within the string once the
            // last piece is taken.
            note = note.substr(std::min(note.size(), cut + 1));
        }
    }
}

void DrawLevel(cairo_t* cr, const SheetLevel& level, const Decoded& d, double top) {
    if (d.board) return DrawBoardLevel(cr, level, d, top);
    Text(cr, kGap, top + 21, 17, level.title, true);
    const double scale = double(kPicture) / kPhotoWidth, pictureTop = top + kTitle;
    const double height = kPicture * double(kPhotoHeight) / kPhotoWidth;
    const Surface before = ToSurface(*d.picture, nullptr);
    const Surface after = ToSurface(*d.picture, d.overlay.get());
    Blit(cr, before.get(), 0, 0, kPhotoWidth, kGap, pictureTop, kPicture, height);
    const double right = 2 * kGap + kPicture;
    Blit(cr, after.get(), 0, 0, kPhotoWidth, right, pictureTop, kPicture, height);
    for (std::size_t k = 0; k < d.circles.size(); ++k) {
        const Circle& c = d.circles[k];
        cairo_set_source_rgb(cr, 1, 0.16, 0.78);
        cairo_set_line_width(cr, 2.5);
        // The label drawn after the previous ring leaves a current point behind; without a new
        // sub-path a line would run from there to this ring.
        cairo_new_sub_path(cr);
        cairo_arc(cr, right + c.x * scale, pictureTop + c.y * scale, c.r * scale, 0, 2 * M_PI);
        cairo_stroke(cr);
        // 0.72 of the radius right and up is just outside the ring on its diagonal (cos 45° is
        // about 0.707).
        Text(cr, right + (c.x + c.r * 0.72) * scale, pictureTop + (c.y - c.r * 0.72) * scale, 14,
             std::to_string(k), true);
    }
    // Each change cropped square round its circle, before and after.
    const double cropsTop = pictureTop + height + kGap;
    for (std::size_t k = 0; k < d.circles.size(); ++k) {
        const Circle& c = d.circles[k];
        const double x = kGap + (k % kCropsPerRow) * kCropCell;
        const double y = cropsTop + (k / kCropsPerRow) * kCropRow;
        const double side = 2 * c.r + 16;
        Blit(cr, before.get(), c.x - side / 2, c.y - side / 2, side, x, y, kCrop, kCrop);
        Blit(cr, after.get(), c.x - side / 2, c.y - side / 2, side, x + kCrop + 4, y, kCrop, kCrop);
        std::string note = std::to_string(k);
        if (k < level.notes.size()) note += " " + level.notes[k];
        if (note.size() > 34) note = note.substr(0, 33) + "…";
        Text(cr, x, y + kCrop + 15, 11, note);
    }
}

}  // namespace

engine::Bytes ReviewSheet(const std::vector<SheetLevel>& levels, int quality) {
    std::vector<Decoded> decoded;
    int height = kGap;
    for (const SheetLevel& l : levels) {
        // A level with no files counts as one that does not decode. Past this loop, decoded[i]
        // belongs to levels[i].
        auto d = l.files ? Decode(l) : std::nullopt;
        if (!d) return {};
        height += BlockHeight(*d);
        decoded.push_back(std::move(*d));
    }
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Starts at the same margin that `height` started with, and advances by the same block
    // heights.
    double top = kGap;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        DrawLevel(cr, levels[i], decoded[i], top);
        top += BlockHeight(decoded[i]);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet.get());
    engine::Texture out(kSheetWidth, height);
    const unsigned char* data = cairo_image_surface_get_data(sheet.get());
    const int stride = cairo_image_surface_get_stride(sheet.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < kSheetWidth; ++x) {
            // Undoes the packing in ToSurface, with alpha set to opaque because the surface's top
            // byte is undefined.
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
            std::uint8_t* o = out.pixels() + (static_cast<std::size_t>(y) * kSheetWidth + x) * 4;
            o[0] = static_cast<std::uint8_t>(p >> 16);
            o[1] = static_cast<std::uint8_t>(p >> 8);
            o[2] = static_cast<std::uint8_t>(p);
            o[3] = 255;
        }
    return out.EncodeJpg(quality);
}

}  // namespace levelmaker
