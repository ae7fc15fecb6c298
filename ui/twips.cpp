/*
 * Converts between twips and pixels with a separate resolution for each axis, taken from the
 * primary screen or from a paint device. The overloads without metrics read the screen anew at
 * each call and pass on to those that take metrics. Pixels come out as rounded integers but twips
 * as unrounded doubles, so going to pixels and back can change a value.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <cmath>

namespace ui {
namespace {

constexpr double kTwipsPerInch = 1440.0;

int ToPixels(double twips, double dotsPerInch) {
    // At 96 dpi a pixel is 15 twips, so 22 twips give 1 and 23 give 2; halves round away from
    // zero.
    return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

}  // namespace

TwipMetrics TwipMetrics::Screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->logicalDotsPerInchX() <= 0 ||
        screen->logicalDotsPerInchY() <= 0) {
        // One unusable axis drops both readings, and the non-zero defaults keep the
        // twips-per-pixel divisions valid.
        return {};
    }
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

TwipMetrics TwipMetrics::Of(const QPaintDevice& device) {
    if (device.logicalDpiX() <= 0 || device.logicalDpiY() <= 0) {
        return {};
    }
    return {static_cast<double>(device.logicalDpiX()), static_cast<double>(device.logicalDpiY())};
}

int TwipsToPixelsX(double twips, const TwipMetrics& metrics) {
    return ToPixels(twips, metrics.dotsPerInchX);
}

int TwipsToPixelsY(double twips, const TwipMetrics& metrics) {
    return ToPixels(twips, metrics.dotsPerInchY);
}

double PixelsToTwipsX(double pixels, const TwipMetrics& metrics) {
    return pixels * metrics.TwipsPerPixelX();
}

double PixelsToTwipsY(double pixels, const TwipMetrics& metrics) {
    return pixels * metrics.TwipsPerPixelY();
}

QRect TwipRect(double left, double top, double width, double height, const TwipMetrics& metrics) {
    const int x = TwipsToPixelsX(left, metrics);
    const int y = TwipsToPixelsY(top, metrics);
    const int right = TwipsToPixelsX(left + width, metrics);
    const int bottom = TwipsToPixelsY(top + height, metrics);
    // At 96 dpi a left of 10 and a width of 10 put both edges on pixel 1, so the width is 0,
    // although 10 twips alone round to 1.
    return {x, y, right - x, bottom - y};
}

int TwipsToPixelsX(double twips) {
    return TwipsToPixelsX(twips, TwipMetrics::Screen());
}
int TwipsToPixelsY(double twips) {
    return TwipsToPixelsY(twips, TwipMetrics::Screen());
}
double PixelsToTwipsX(double pixels) {
    return PixelsToTwipsX(pixels, TwipMetrics::Screen());
}
double PixelsToTwipsY(double pixels) {
    return PixelsToTwipsY(pixels, TwipMetrics::Screen());
}

QRect TwipRect(double left, double top, double width, double height) {
    return TwipRect(left, top, width, height, TwipMetrics::Screen());
}

}  // namespace ui
