#pragma once
// The things in a photograph a change can be made to: a boat, a cup, a brush, a stone.
// Regions of a graph-based segmentation are the proposals; GrabCut, seeded with each
// region, draws the object's own outline, superpixels tidy it, and only an outline that
// mostly runs along the picture's edges, around something that stands out from what
// surrounds it, is kept. Sky, bokeh, shadows and patches of texture have no such outline.
#include <vector>

#include "tools/levelmaker/PhotoScene.h"

namespace levelmaker {

struct PhotoObject {
    cv::Rect box;            // the mask's rectangle in the picture
    cv::Mat mask;            // CV_8U over `box`: 255 on the object, 0 elsewhere
    cv::Point2d centre;      // centroid, picture pixels
    double extent = 0;       // farthest object pixel from the centre, pixels
    int area = 0;            // pixels
    float compactness = 0;   // area over the disc of its extent: 1 for a disc
    cv::Vec3f colour;        // mean Lab inside
    cv::Vec3f ring;          // mean Lab of the surround (a band 3 to 12 pixels out)
    float contrast = 0;      // ΔE between `colour` and `ring`
    float ringSpread = 0;    // mean ΔE of the surround's pixels from `ring`
    float ringSectors = 0;   // largest ΔE of one eighth of the surround from `ring`
    float ringGradient = 0;  // mean lightness gradient over the surround
    float ringEdges = 0;     // share of the surround on a picture edge, 0..1
    float edgeSupport = 0;   // share of the outline within 2 pixels of a picture edge, 0..1
    float chroma = 0;        // mean chroma inside
    float shading = 0;       // spread (standard deviation) of the lightness inside

    // The mask placed in a picture-sized frame of `size`.
    cv::Mat FullMask(cv::Size size) const;
    // Whether the surround is one calm material all round: what clones need around them.
    bool CalmSurround() const { return ringSpread <= 14 && ringSectors <= 12; }
};

// The objects of the photograph no wider than 2 x `maxExtent`, best outlined first.
std::vector<PhotoObject> FindObjects(const PhotoScene& scene, double maxExtent);

// The statistics of an object from its mask (box and mask set): centre, extent, colours,
// surround, edge support.
void Describe(const PhotoScene& scene, PhotoObject& object);

}  // namespace levelmaker
