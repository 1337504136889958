/*
 * Turns a float picture into OpenCV matrices and derives from them the maps a scene keeps. The
 * constructor runs the chain: the 8-bit colours come first, Lab is computed from them, and the
 * lightness gradient from Lab. Canny edges and face rectangles are taken from a grey copy of the
 * same colours. The face classifiers are shared by all scenes and used under a lock, so scenes may
 * be built on several threads.
 */
#include "tools/levelmaker/PhotoScene.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace levelmaker {

cv::Mat ToMat(const Picture& rgb) {
    cv::Mat out(rgb.height, rgb.width, CV_8UC3);
    for (int y = 0; y < rgb.height; ++y) {
        auto* row = out.ptr<cv::Vec3b>(y);
        for (int x = 0; x < rgb.width; ++x) {
            const float* p = rgb.At(x, y);
            for (int c = 0; c < 3; ++c)
                row[x][c] = static_cast<std::uint8_t>(std::clamp(std::lround(p[c]), 0L, 255L));
        }
    }
    return out;
}

Picture ToPicture(const cv::Mat& rgb8) {
    Picture out(rgb8.cols, rgb8.rows);
    for (int y = 0; y < rgb8.rows; ++y) {
        const auto* row = rgb8.ptr<cv::Vec3b>(y);
        for (int x = 0; x < rgb8.cols; ++x)
            for (int c = 0; c < 3; ++c) out.At(x, y)[c] = row[x][c];
    }
    return out;
}

cv::Mat LabOf(const cv::Mat& rgb8) {
    cv::Mat unit, lab;
    // For float input OpenCV expects RGB in 0..1 and then gives L in 0..100 with signed a and b;
    // 8-bit input would give L stretched to 255 and a, b offset by 128.
    rgb8.convertTo(unit, CV_32FC3, 1.0 / 255);
    cv::cvtColor(unit, lab, cv::COLOR_RGB2Lab);
    return lab;
}

cv::Mat DeltaEOf(const cv::Mat& lab1, const cv::Mat& lab2) {
    cv::Mat diff = lab1 - lab2, squared, sum;
    cv::multiply(diff, diff, squared);
    // A 1x3 row of ones adds up the three channels: differences of (3, 4, 0) square to (9, 16, 0),
    // sum to 25 and give a ΔE of 5.
    cv::transform(squared, sum, cv::Matx13f(1, 1, 1));
    cv::Mat out;
    cv::sqrt(sum, out);
    return out;
}

cv::Mat LightnessGradient(const cv::Mat& lab) {
    cv::Mat l, smooth, gx, gy, magnitude;
    cv::extractChannel(lab, l, 0);
    cv::GaussianBlur(l, smooth, cv::Size(), 0.8);
    // The 3x3 Sobel weights add up to 8 on a slope of one unit a pixel, so 0.125 brings the result
    // back to Lab units a pixel.
    cv::Sobel(smooth, gx, CV_32F, 1, 0, 3, 0.125);
    cv::Sobel(smooth, gy, CV_32F, 0, 1, 3, 0.125);
    cv::magnitude(gx, gy, magnitude);
    return magnitude;
}

namespace {

// Debian's trained face detectors (package opencv-data), read once.
struct FaceDetectors {
    std::vector<cv::CascadeClassifier> cascades;
    FaceDetectors() {
        for (const char* name :
             {"haarcascade_frontalface_default.xml", "haarcascade_profileface.xml",
              "haarcascade_frontalcatface_extended.xml"}) {
            cv::CascadeClassifier c(std::string(SECONDLOOK_HAAR_DIR) + "/" + name);
            // A cascade that did not load is left out, so detection goes on with the others; with
            // none loaded, no face is ever found.
            if (!c.empty()) cascades.push_back(std::move(c));
        }
    }
};

std::vector<cv::Rect> FindFaces(const cv::Mat& rgb) {
    static FaceDetectors detectors;
    static std::mutex lock;  // a classifier is not safe to share between threads
    cv::Mat gray, half;
    cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
    // Detection runs at half size, so the 20-pixel minimum below means 40 pixels in the
    // photograph, and each rectangle found is doubled again.
    cv::resize(gray, half, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
    cv::equalizeHist(half, half);
    std::vector<cv::Rect> faces;
    std::lock_guard guard(lock);
    for (auto& cascade : detectors.cascades) {
        std::vector<cv::Rect> found;
        cascade.detectMultiScale(half, found, 1.1, 5, 0, cv::Size(20, 20));
        for (const cv::Rect& f : found) {
            // A sixth on each side: a face 60 wide at half size gets 10 a side, so 2 x 80 = 160
            // photograph pixels instead of 120. The intersection then cuts off what leaves the
            // picture.
            const int grow = f.width / 6;
            faces.push_back(cv::Rect(2 * (f.x - grow), 2 * (f.y - grow), 2 * (f.width + 2 * grow),
                                     2 * (f.height + 2 * grow)) &
                            cv::Rect(0, 0, rgb.cols, rgb.rows));
        }
    }
    return faces;
}

}  // namespace

PhotoScene::PhotoScene(const Picture& photo)
    : rgb(ToMat(photo)), lab(LabOf(rgb)), width(photo.width), height(photo.height) {
    gradient = LightnessGradient(lab);
    cv::Mat gray, smooth;
    cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
    cv::GaussianBlur(gray, smooth, cv::Size(), 1.0);
    // An edge must reach 75 somewhere to start, and is then followed down to 30.
    cv::Canny(smooth, edges, 30, 75, 3, true);
    faces = FindFaces(rgb);
}

}  // namespace levelmaker
