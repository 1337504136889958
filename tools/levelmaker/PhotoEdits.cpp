#include "tools/levelmaker/PhotoEdits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#include <opencv2/xphoto/inpainting.hpp>

namespace levelmaker {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

cv::Mat Disc(int radius) {
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1});
}

cv::Rect Padded(const cv::Rect& r, int pad, cv::Size size) {
    return cv::Rect(r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad) &
           cv::Rect({0, 0}, size);
}

// Blends `changed` into `picture` by `alpha` (CV_32F, 0..1), all over one window.
void BlendInto(cv::Mat& picture, const cv::Mat& changed, const cv::Mat& alpha) {
    for (int y = 0; y < picture.rows; ++y) {
        auto* p = picture.ptr<cv::Vec3b>(y);
        const auto* c = changed.ptr<cv::Vec3b>(y);
        const float* a = alpha.ptr<float>(y);
        for (int x = 0; x < picture.cols; ++x) {
            if (a[x] <= 0) continue;
            for (int k = 0; k < 3; ++k)
                p[x][k] = cv::saturate_cast<std::uint8_t>(p[x][k] + (c[x][k] - p[x][k]) * a[x]);
        }
    }
}

// ---- Recolour ------------------------------------------------------------------------

// Autumn hues (CIE Lab hue angle, degrees) that leaves and grass may turn.
constexpr std::array<double, 3> kAutumnHues = {35, 55, 80};

double HueOf(const cv::Vec3f& lab) {
    const double h = std::atan2(lab[2], lab[1]) / kDegree;
    return h < 0 ? h + 360 : h;
}

double HueDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

// ---- Removal -------------------------------------------------------------------------

struct Hole {
    cv::Rect window;  // where the inpainting worked
    cv::Mat mask;     // CV_8U over window: 255 on the pixels filled in
};

Hole HoleOf(const PhotoScene& s, const PhotoObject& o) {
    // Grown past the outline, so that no rim, halo or edge blur of the object remains.
    const int grow = std::clamp(static_cast<int>(std::lround(0.12 * o.extent)), 4, 9);
    const int context = std::max(16, static_cast<int>(0.4 * o.extent));
    Hole h;
    h.window = Padded(o.box, grow + context, {s.width, s.height});
    h.mask = cv::Mat(h.window.size(), CV_8U, cv::Scalar(0));
    o.mask.copyTo(h.mask(o.box - h.window.tl()));
    cv::dilate(h.mask, h.mask, Disc(grow));
    return h;
}

}  // namespace

cv::Mat Removed(const PhotoScene& s, const PhotoObject& o) {
    const Hole h = HoleOf(s, o);
    // Exemplar-based: the hole is filled with shifted pieces of the picture around it, so
    // the fill keeps the ground's own grain (a smooth fill would read as a smudge).
    cv::Mat lab8, filledLab, filled;
    cv::cvtColor(s.rgb(h.window), lab8, cv::COLOR_RGB2Lab);
    cv::theRNG().state = 0xf111;  // the same fill for the same picture, whatever came before
    cv::xphoto::inpaint(lab8, ~h.mask, filledLab, cv::xphoto::INPAINT_SHIFTMAP);
    cv::cvtColor(filledLab, filled, cv::COLOR_Lab2RGB);
    // A soft last pixel or two inside the hole, so that the fill meets the photograph
    // without a step.
    cv::Mat inner, alpha;
    cv::erode(h.mask, inner, Disc(1));
    inner.convertTo(alpha, CV_32F, 1.0 / 255);
    cv::GaussianBlur(alpha, alpha, cv::Size(), 1.0);
    alpha.setTo(0, ~h.mask);
    cv::Mat out = s.rgb.clone();
    cv::Mat window = out(h.window);
    BlendInto(window, filled, alpha);
    return out;
}

namespace {

// ---- Pasting -------------------------------------------------------------------------

// Variance of the Laplacian of the lightness over `mask`: how much fine detail there is.
double Sharpness(const cv::Mat& rgb8, const cv::Mat& mask) {
    cv::Mat gray, lap;
    cv::cvtColor(rgb8, gray, cv::COLOR_RGB2GRAY);
    cv::Laplacian(gray, lap, CV_32F, 3);
    cv::Scalar mean, dev;
    cv::meanStdDev(lap, mean, dev, mask);
    return dev[0] * dev[0];
}

cv::Mat Band(const cv::Mat& mask, int from, int to) {
    cv::Mat a, b;
    cv::dilate(mask, a, Disc(from));
    cv::dilate(mask, b, Disc(to));
    return b & ~a;
}

// The object's pixels and the mask to paste them by: the outline grown by three pixels,
// so that the gradient-domain blend starts on the object's own surround.
struct Patch {
    cv::Mat pixels;  // CV_8UC3
    cv::Mat mask;    // CV_8U, same size
};

std::optional<Patch> PatchOf(const PhotoScene& s, const PhotoObject& o) {
    constexpr int kPad = 6;
    const cv::Rect r(o.box.x - kPad, o.box.y - kPad, o.box.width + 2 * kPad,
                     o.box.height + 2 * kPad);
    if (!s.Inside(r, 0)) return std::nullopt;
    Patch p;
    p.pixels = s.rgb(r).clone();
    p.mask = cv::Mat(r.size(), CV_8U, cv::Scalar(0));
    o.mask.copyTo(p.mask(cv::Rect(kPad, kPad, o.box.width, o.box.height)));
    cv::dilate(p.mask, p.mask, Disc(3));
    return p;
}

// Where the patch's mask lands when its box is centred on `centre`.
cv::Rect Landing(const Patch& p, cv::Point centre) {
    const cv::Rect box = cv::boundingRect(p.mask);
    return {centre.x - box.width / 2, centre.y - box.height / 2, box.width, box.height};
}

// Whether the ground under `footprint` (a mask over `where` in `picture`) is like the
// object's own surround: the same material, no edges of other things.
bool GroundSuits(const cv::Mat& picture, const cv::Rect& where, const cv::Mat& footprint,
                 const PhotoObject& o) {
    const cv::Mat lab = LabOf(picture(where));
    const cv::Mat gradient = LightnessGradient(lab);
    double off = 0;
    int n = 0;
    for (int y = 0; y < where.height; ++y)
        for (int x = 0; x < where.width; ++x) {
            if (!footprint.at<std::uint8_t>(y, x)) continue;
            off += cv::norm(lab.at<cv::Vec3f>(y, x) - o.ring);
            ++n;
        }
    if (n == 0) return false;
    const double meanOff = off / n;
    const double meanGradient = cv::mean(gradient, footprint)[0];
    return meanOff <= std::max(9.0, 1.3 * o.ringSpread + 4) &&
           meanGradient <= std::max(2.5, 1.6 * o.ringGradient + 0.5);
}

// The patch blurred to the sharpness of the ground it lands on (a copy from a sharp
// place onto a blurred one would stand out as pasted).
void MatchSharpness(Patch& p, const cv::Mat& picture, const cv::Rect& landing,
                    const cv::Mat& landingMask) {
    const cv::Mat sourceBand = Band(p.mask, 1, 8);
    const cv::Rect window = Padded(landing, 9, picture.size());
    cv::Mat placed(window.size(), CV_8U, cv::Scalar(0));
    landingMask.copyTo(placed(landing - window.tl()));
    const double target = Sharpness(picture(window), Band(placed, 1, 8));
    double best = std::fabs(Sharpness(p.pixels, sourceBand) - target);
    cv::Mat sharpest = p.pixels.clone();
    for (double sigma : {0.5, 0.8, 1.2, 1.7, 2.4}) {
        cv::Mat blurred;
        cv::GaussianBlur(sharpest, blurred, cv::Size(), sigma);
        const double gap = std::fabs(Sharpness(blurred, sourceBand) - target);
        if (gap < best) {
            best = gap;
            p.pixels = blurred;
        }
    }
}

// Pastes the patch with its box centred on `centre`, blended in the gradient domain.
std::optional<cv::Mat> Paste(const cv::Mat& picture, Patch patch, cv::Point centre,
                             bool matchSharpness) {
    const cv::Rect landing = Landing(patch, centre);
    if (!(landing.x >= 4 && landing.y >= 4 && landing.br().x <= picture.cols - 4 &&
          landing.br().y <= picture.rows - 4))
        return std::nullopt;
    const cv::Mat landingMask = patch.mask(cv::boundingRect(patch.mask));
    if (matchSharpness) MatchSharpness(patch, picture, landing, landingMask);
    cv::Mat out;
    cv::seamlessClone(patch.pixels, picture, patch.mask, centre, out, cv::NORMAL_CLONE);
    return out;
}

// The footprint of a patch landing at `centre`, grown a little: the ground it covers.
bool LandingSuits(const cv::Mat& picture, const Patch& patch, cv::Point centre,
                  const PhotoObject& o) {
    const cv::Rect landing = Landing(patch, centre);
    const cv::Rect where = Padded(landing, 2, picture.size());
    if (where != Padded(landing, 2, {100000, 100000}) || landing.x < 4 || landing.y < 4)
        return false;
    cv::Mat footprint(where.size(), CV_8U, cv::Scalar(0));
    patch.mask(cv::boundingRect(patch.mask)).copyTo(footprint(landing - where.tl()));
    return GroundSuits(picture, where, footprint, o);
}

cv::Point BoxCentre(const Patch& p, cv::Point offset) {
    const cv::Rect box = cv::boundingRect(p.mask);
    return offset + box.tl() + cv::Point(box.width / 2, box.height / 2);
}

// Where the patch's box centre sits in the picture today.
cv::Point PatchCentre(const PhotoObject& o, const Patch& p) {
    return BoxCentre(p, o.box.tl() - cv::Point(6, 6));
}

}  // namespace

std::vector<double> SceneHues(const std::vector<PhotoObject>& objects) {
    std::vector<double> hues;
    bool seen[12] = {};
    for (const PhotoObject& o : objects) {
        if (o.chroma < 20) continue;
        const double h = HueOf(o.colour);
        const int bin = static_cast<int>(h / 30) % 12;
        if (seen[bin]) continue;
        seen[bin] = true;
        hues.push_back(h);
    }
    return hues;
}

std::optional<cv::Mat> Recolour(const PhotoScene& s, const PhotoObject& o,
                                const std::vector<double>& sceneHues, Random& rng) {
    const cv::Rect window = Padded(o.box, 2, {s.width, s.height});
    cv::Mat mask(window.size(), CV_8U, cv::Scalar(0));
    o.mask.copyTo(mask(o.box - window.tl()));
    const double hue = HueOf(o.colour);
    const bool colourful = o.chroma >= 18;
    const bool green = hue > 95 && hue < 170;
    std::vector<double> hues;
    for (double h : sceneHues)
        if (!colourful || HueDistance(h, hue) >= 60) hues.push_back(h);
    if (green)
        for (double h : kAutumnHues) hues.push_back(h);
    if (hues.empty()) return std::nullopt;
    const double target = hues[static_cast<std::size_t>(rng.Int(0, int(hues.size()) - 1))];
    const double chroma =
        colourful ? std::clamp(o.chroma * rng.Range(0.9, 1.2), 28.0, 55.0) : rng.Range(26, 40);
    // A step of lightness as well, towards the side with room: the change must not rest
    // on hue alone (red and green, blue and purple look alike to many players).
    const double lightness = o.colour[0];
    const double step = rng.Range(12, 20) * (lightness > 62     ? -1
                                             : lightness < 38   ? 1
                                             : rng.Unit() < 0.5 ? -1
                                                                : 1);
    const double turn = (target - hue) * kDegree;
    const float cs = static_cast<float>(std::cos(turn)), sn = static_cast<float>(std::sin(turn));
    const float scale = static_cast<float>(chroma / std::max(1.f, o.chroma));
    const float ta = static_cast<float>(chroma * std::cos(target * kDegree));
    const float tb = static_cast<float>(chroma * std::sin(target * kDegree));

    cv::Mat lab = s.lab(window).clone();
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            cv::Vec3f& p = lab.at<cv::Vec3f>(y, x);
            const float l = std::clamp(p[0] + static_cast<float>(step), 2.f, 98.f);
            if (colourful) {
                // The hue turns, the chroma scales: shading and texture stay.
                const float a = p[1] * cs - p[2] * sn, b = p[1] * sn + p[2] * cs;
                p = {l, a * scale, b * scale};
            } else {
                // A grey object is painted: one colour, weaker in its shadows.
                const float shade = std::clamp(p[0] / std::max(1.f, o.colour[0]), 0.6f, 1.2f);
                p = {l, ta * shade, tb * shade};
            }
        }
    cv::Mat unit, rgb;
    cv::cvtColor(lab, unit, cv::COLOR_Lab2RGB);
    unit.convertTo(rgb, CV_8UC3, 255);
    // The outline's pixels mix the object with what lies behind it: they change in part.
    cv::Mat alpha;
    mask.convertTo(alpha, CV_32F, 1.0 / 255);
    cv::GaussianBlur(alpha, alpha, cv::Size(), 0.7);
    cv::Mat out = s.rgb.clone();
    cv::Mat target8 = out(window);
    BlendInto(target8, rgb, alpha);
    return out;
}

std::optional<cv::Mat> Duplicate(const PhotoScene& s, const PhotoObject& o, cv::Point2d target) {
    if (!o.CalmSurround()) return std::nullopt;
    auto patch = PatchOf(s, o);
    if (!patch) return std::nullopt;
    const cv::Point shift(static_cast<int>(std::lround(target.x - o.centre.x)),
                          static_cast<int>(std::lround(target.y - o.centre.y)));
    const cv::Point centre = PatchCentre(o, *patch) + shift;
    if (!LandingSuits(s.rgb, *patch, centre, o)) return std::nullopt;
    return Paste(s.rgb, *patch, centre, true);
}

std::optional<cv::Mat> Move(const PhotoScene& s, const PhotoObject& o, const cv::Mat& removed,
                            Random& rng) {
    if (!o.CalmSurround()) return std::nullopt;
    auto patch = PatchOf(s, o);
    if (!patch) return std::nullopt;
    const double angle = rng.Range(0, 2 * std::numbers::pi);
    const double distance = o.extent * rng.Range(1.0, 1.5) + 8;
    const cv::Point centre = PatchCentre(o, *patch) +
                             cv::Point(static_cast<int>(std::lround(std::cos(angle) * distance)),
                                       static_cast<int>(std::lround(std::sin(angle) * distance)));
    if (!LandingSuits(removed, *patch, centre, o)) return std::nullopt;
    return Paste(removed, *patch, centre, true);
}

std::optional<cv::Mat> Mirror(const PhotoScene& s, const PhotoObject& o, const cv::Mat& removed) {
    auto patch = PatchOf(s, o);
    if (!patch) return std::nullopt;
    // A nearly symmetric object looks the same turned: no change a player could find.
    Patch turned;
    cv::flip(patch->pixels, turned.pixels, 1);
    cv::flip(patch->mask, turned.mask, 1);
    const cv::Mat both = patch->mask & turned.mask;
    const double asymmetry =
        cv::mean(DeltaEOf(LabOf(patch->pixels), LabOf(turned.pixels)), both)[0];
    if (asymmetry < 14) return std::nullopt;
    const cv::Point centre = PatchCentre(o, *patch);
    return Paste(removed, turned, centre, false);
}

std::optional<cv::Mat> Resize(const PhotoScene& s, const PhotoObject& o, const cv::Mat& removed,
                              Random& rng) {
    auto patch = PatchOf(s, o);
    if (!patch) return std::nullopt;
    const bool grow = rng.Unit() < 0.6;
    const double factor = grow ? rng.Range(1.35, 1.55) : rng.Range(0.6, 0.7);
    Patch scaled;
    cv::resize(patch->pixels, scaled.pixels, cv::Size(), factor, factor,
               grow ? cv::INTER_CUBIC : cv::INTER_AREA);
    cv::resize(patch->mask, scaled.mask, scaled.pixels.size(), 0, 0, cv::INTER_LINEAR);
    cv::threshold(scaled.mask, scaled.mask, 127, 255, cv::THRESH_BINARY);
    const cv::Point centre = PatchCentre(o, *patch);
    if (grow && !LandingSuits(removed, scaled, centre, o)) return std::nullopt;
    return Paste(removed, scaled, centre, grow);
}

}  // namespace levelmaker
