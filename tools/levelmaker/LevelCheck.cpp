/*
 * Judges a level's difference file, photograph and overlay together and collects what is wrong as
 * sentences, so one run can name several problems. CheckLevel reads the entries first, then
 * decodes the two pictures and tests the circles against the picture's edges, the game's ring and
 * hit area, and one another. A pixel pass then assigns overlay pixels to circles and builds the
 * before and after pictures that the closing visibility measure compares. Input the later steps
 * could not work on ends the check early.
 */
#include "tools/levelmaker/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/media/Texture.h"

namespace levelmaker {

namespace {
// The floor takes over below 23.76 pixels: a radius of 20 would be 1.85 percent and counts as 2.2.
double PercentRadius(double r) {
    return std::max(2.2, r / 1080.0 * 100.0);
}
}  // namespace

double RingRadiusPixels(double r, double pictureWidth, double zoom) {
    const double ui = PercentRadius(r) * 15 * zoom / 2;
    return ui * kPhotoWidth / (pictureWidth * zoom);
}

// The 22 units do not grow with zoom, while the other term is at least 19.8 x zoom, so the 22 can
// decide only below a zoom of about 1.11.
double HitRadiusPixels(double r, double pictureWidth, double zoom) {
    const double ui = std::max(22.0, PercentRadius(r) * 18 * 0.5 * zoom);
    return ui * kPhotoWidth / (pictureWidth * zoom);
}

LevelReport CheckLevel(std::string_view json, const engine::Bytes& jpg, const engine::Bytes& png,
                       std::optional<int> expectedId) {
    LevelReport report;
    auto problem = [&](std::string text) { report.problems.push_back(std::move(text)); };

    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the next test.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
        problem("the difference file is not an object with a \"data\" array");
        return report;
    }
    if (expectedId) {
        if (!doc.contains("id") || !doc["id"].is_number_integer() || doc["id"] != *expectedId)
            problem("\"id\" is not " + std::to_string(*expectedId));
    }
    for (const auto& d : doc["data"]) {
        if (!d.is_object() || !d.contains("x") || !d.contains("y") || !d.contains("r") ||
            !d["x"].is_number() || !d["y"].is_number() || !d["r"].is_number()) {
            problem("a difference lacks a numeric x, y or r");
            return report;
        }
        report.differences.push_back(
            {{d["x"].get<double>(), d["y"].get<double>(), d["r"].get<double>()}, 0, {}});
    }
    const std::size_t n = report.differences.size();
    if (n < 5 || n > 10) problem(std::to_string(n) + " differences, not 5 to 10");

    // The pixel pass indexes both textures by the fixed level size, so a wrong size has to end the
    // check here.
    auto photo = engine::Texture::Decode(jpg);
    auto overlay = engine::Texture::Decode(png);
    if (!photo || photo->width() != kPhotoWidth || photo->height() != kPhotoHeight) {
        problem("the photograph is not a 1080 x 765 picture");
        return report;
    }
    if (!overlay || overlay->width() != kPhotoWidth || overlay->height() != kPhotoHeight) {
        problem("the overlay is not a 1080 x 765 picture");
        return report;
    }

    std::vector<Circle> circles;
    for (const auto& d : report.differences) circles.push_back(PixelCircle(d.entry));
    for (std::size_t i = 0; i < n; ++i) {
        const Circle& c = circles[i];
        if (c.r <= 0 || c.x - c.r < 0 || c.y - c.r < 0 || c.x + c.r > kPhotoWidth ||
            c.y + c.r > kPhotoHeight)
            problem("circle " + std::to_string(i) + " is not inside the picture");
        // Both radii shrink in photograph pixels as the picture gets wider, so a circle covered at
        // the widest size is covered at narrower ones too.
        if (RingRadiusPixels(c.r, kWidestPicture, 1) < c.r ||
            HitRadiusPixels(c.r, kWidestPicture, 1) < c.r)
            problem("the game's ring or hit area would not cover circle " + std::to_string(i));
        for (std::size_t j = i + 1; j < n; ++j) {
            const Circle& o = circles[j];
            const double apart = std::hypot(c.x - o.x, c.y - o.y);
            if (apart < c.r + o.r)
                problem("circles " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
            else if (apart < MinCentreDistance(c.r, o.r))
                problem("circles " + std::to_string(i) + " and " + std::to_string(j) +
                        " are too close for their hit areas");
        }
    }

    // Every changed pixel, whole, inside a circle; and the after-picture for the
    // visibility measure.
    Picture before(kPhotoWidth, kPhotoHeight), after(kPhotoWidth, kPhotoHeight);
    int outside = 0, unchanged = 0, partial = 0;
    for (int y = 0; y < kPhotoHeight; ++y)
        for (int x = 0; x < kPhotoWidth; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kPhotoWidth + x) * 4;
            const std::uint8_t* p = photo->pixels() + i;
            const std::uint8_t* q = overlay->pixels() + i;
            float* b = before.At(x, y);
            float* a = after.At(x, y);
            for (int c = 0; c < 3; ++c) b[c] = a[c] = p[c];
            if (q[3] == 0) continue;
            if (q[3] != 255) ++partial;
            if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) ++unchanged;
            // Full alpha gives the overlay's colour exactly; overlay 200 over photograph 100 at
            // alpha 128 gives 150.
            for (int c = 0; c < 3; ++c)
                a[c] = std::round((q[c] * q[3] + p[c] * (255 - q[3])) / 255.f);
            // The pixel's farthest corner from the centre must be inside.
            bool inside = false;
            for (std::size_t k = 0; k < n && !inside; ++k) {
                const Circle& c = circles[k];
                const double fx = std::max(std::fabs(x - c.x), std::fabs(x + 1 - c.x));
                const double fy = std::max(std::fabs(y - c.y), std::fabs(y + 1 - c.y));
                // With centre (100, 100) and r 5, pixel (103, 102) reaches to 104 and 103: 16 + 9
                // = 25, just inside. The first circle that holds a pixel ends the search, so it is
                // counted once.
                if (fx * fx + fy * fy <= c.r * c.r) {
                    inside = true;
                    ++report.differences[k].changedPixels;
                }
            }
            if (!inside) ++outside;
        }
    if (outside) problem(std::to_string(outside) + " changed pixels lie outside every circle");
    if (partial) problem(std::to_string(partial) + " overlay pixels are half transparent");
    if (unchanged)
        problem(std::to_string(unchanged) + " opaque overlay pixels equal the photograph");

    for (std::size_t k = 0; k < n; ++k) {
        const Circle& c = circles[k];
        auto& d = report.differences[k];
        // Has to follow the whole pixel pass, because the measure blurs and compares an area of
        // the finished after picture.
        d.visibility = MeasureInCircle(before, after, c);
        if (d.changedPixels == 0)
            problem("circle " + std::to_string(k) + " holds no change");
        else if (!d.visibility.Passes())
            problem("the change in circle " + std::to_string(k) + " is too small or faint (" +
                    std::to_string(d.visibility.strongArea) + " strong pixels)");
    }
    return report;
}

}  // namespace levelmaker
