#pragma once
// One photograph as the object finder, the edits and the grade look at it, in OpenCV's
// matrices: the 8-bit colours the player sees, their CIE Lab values, and where the
// picture has edges.
#include <opencv2/core.hpp>
#include <vector>

#include "tools/levelmaker/Picture.h"

namespace levelmaker {

// 8-bit RGB (CV_8UC3) from a picture already rounded to 8 bits, and back.
cv::Mat ToMat(const Picture& rgb);
Picture ToPicture(const cv::Mat& rgb8);

// CIE Lab of 8-bit RGB: CV_32FC3 with L from 0 to 100 and a, b about -110 to 110.
cv::Mat LabOf(const cv::Mat& rgb8);
// CIE76 colour difference of two Lab pictures of one size (CV_32F).
cv::Mat DeltaEOf(const cv::Mat& lab1, const cv::Mat& lab2);
// Gradient magnitude of the lightness, lightly smoothed first (CV_32F, Lab units a pixel).
cv::Mat LightnessGradient(const cv::Mat& lab);

struct PhotoScene {
    cv::Mat rgb;       // CV_8UC3, the photograph as the game decodes it
    cv::Mat lab;       // CV_32FC3
    cv::Mat gradient;  // CV_32F, LightnessGradient(lab)
    cv::Mat edges;     // CV_8U, 255 on the picture's clear edges (Canny)
    // Faces of people and cats, grown by a third: no change touches one (a face with an
    // eye moved or mirrored is unsettling, not a difference to find).
    std::vector<cv::Rect> faces;
    int width = 0, height = 0;

    explicit PhotoScene(const Picture& photo);
    bool TouchesFace(const cv::Rect& r) const {
        for (const cv::Rect& f : faces)
            if ((f & r).area() > 0) return true;
        return false;
    }
    bool Inside(const cv::Rect& r, int margin) const {
        return r.x >= margin && r.y >= margin && r.x + r.width <= width - margin &&
               r.y + r.height <= height - margin;
    }
};

}  // namespace levelmaker
