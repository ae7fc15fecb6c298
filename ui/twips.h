#pragma once

#include <QRect>

class QPaintDevice;

namespace ui {

// Layouts and drawings given in twips (1/1440 inch) keep their proportions on any screen when
// converted through the device's logical resolution.
struct TwipMetrics {
    double dotsPerInchX = 96.0;
    double dotsPerInchY = 96.0;

    // The primary screen's logical resolution; 96 dpi when there is no screen.
    static TwipMetrics Screen();
    // The logical resolution of a widget, pixmap or printer.
    static TwipMetrics Of(const QPaintDevice& device);

    double TwipsPerPixelX() const { return 1440.0 / dotsPerInchX; }
    double TwipsPerPixelY() const { return 1440.0 / dotsPerInchY; }
};

// Conversions on the primary screen.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(double pixels);
double PixelsToTwipsY(double pixels);
// A rectangle given in twips, in screen pixels. The edges are rounded, not the sizes, so that
// rectangles that touch in twips touch in pixels.
QRect TwipRect(double left, double top, double width, double height);

// The same on a given device.
int TwipsToPixelsX(double twips, const TwipMetrics& metrics);
int TwipsToPixelsY(double twips, const TwipMetrics& metrics);
double PixelsToTwipsX(double pixels, const TwipMetrics& metrics);
double PixelsToTwipsY(double pixels, const TwipMetrics& metrics);
QRect TwipRect(double left, double top, double width, double height, const TwipMetrics& metrics);

}  // namespace ui
