#pragma once
// The changes a level makes to one object of its photograph. Each returns the whole
// picture with that one change (8-bit RGB), or nothing when the object or the place does
// not suit it. What disappears is inpainted (frequency-selective reconstruction) over its
// outline grown by a few pixels, so no rim of it is left; what appears is blended in the
// gradient domain (Poisson), at the sharpness of the place it lands on. Nothing reworks a
// disc: every edit follows the object's own outline.
#include <optional>

#include "tools/levelmaker/PhotoObjects.h"
#include "tools/levelmaker/Random.h"

namespace levelmaker {

// The whole object takes another plausible colour, its shading kept; its lightness
// changes too, so that the change never rests on hue alone. Plausible: a hue that other
// things of the same photograph have (`sceneHues`, CIE Lab hue angles in degrees), or an
// autumn colour for something green.
std::optional<cv::Mat> Recolour(const PhotoScene& scene, const PhotoObject& object,
                                const std::vector<double>& sceneHues, Random& rng);

// The hues of the photograph's colourful objects, one for each 30 degrees they fall in.
std::vector<double> SceneHues(const std::vector<PhotoObject>& objects);

// The object is gone; its place is filled from what surrounds it. The moves, turns and
// resizes below start from this picture too (it is slow to make: make it once).
cv::Mat Removed(const PhotoScene& scene, const PhotoObject& object);

// A copy of the object with its centre at `target`, on background like its own.
std::optional<cv::Mat> Duplicate(const PhotoScene& scene, const PhotoObject& object,
                                 cv::Point2d target);

// The object stands a little further on.
std::optional<cv::Mat> Move(const PhotoScene& scene, const PhotoObject& object,
                            const cv::Mat& removed, Random& rng);

// The object is turned left to right; only for objects that look different turned.
std::optional<cv::Mat> Mirror(const PhotoScene& scene, const PhotoObject& object,
                              const cv::Mat& removed);

// The object grows by a third to a half, or shrinks by a third, in place.
std::optional<cv::Mat> Resize(const PhotoScene& scene, const PhotoObject& object,
                              const cv::Mat& removed, Random& rng);

}  // namespace levelmaker
