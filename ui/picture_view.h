#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QMetaType>
#include <QPolygonF>
#include <QString>

#include <functional>
#include <map>
#include <vector>

#include "chart/picture_formats.h"
#include "ui/twips.h"

class QFontMetrics;
class QPainter;

namespace ui {

// A figure that can be taken off the picture again: painted with exclusive-or over the base
// picture each time the view is painted, and gone as soon as it is no longer painted, whatever
// was drawn on the base meanwhile. Positions are pixels of the picture as shown.
struct OverlayFigure {
    enum class Kind { Line, Polyline, Circle, Arc, Rectangle };
    Kind kind = Kind::Line;
    QPolygonF points;         // Line: from, to; Polyline: the vertices; Rectangle: two corners;
                              // Circle and Arc: the centre
    double radius = 0;        // Circle and Arc
    double startDegrees = 0;  // Arc: counter-clockwise from east
    double spanDegrees = 0;   // Arc: counter-clockwise
    QColor colour = Qt::black;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;

    static OverlayFigure Line(QPointF from, QPointF to, QColor colour);
    static OverlayFigure Polyline(const QPolygonF& vertices, QColor colour);
    static OverlayFigure Circle(QPointF centre, double radius, QColor colour);
    static OverlayFigure Arc(QPointF centre, double radius, double startDegrees, double spanDegrees,
                             QColor colour);
    static OverlayFigure Rectangle(QPointF corner, QPointF oppositeCorner, QColor colour);

    // The shown pixels the figure may touch.
    QRect Bounds() const;
};

using FigureId = int;

// A mark painted plainly (not by exclusive-or) over the picture and its figures, replaced as a
// whole set: a filled outline, a line from its centre, a text beside it. Positions are pixels of
// the picture as shown.
struct PlainMark {
    QPolygonF outline;
    QColor colour = Qt::black;
    bool hasLeader = false;
    QLineF leader;
    QString label;
    QPointF labelAt;  // the text's baseline start

    QRect Bounds(const QFontMetrics& metrics) const;
    QRect bounds;  // set by SetMarks
};

// A place on the picture, in each of the units the windows work in.
struct PicturePoint {
    QPointF shown;     // pixels of the picture as shown, at the current zoom
    QPointF original;  // pixels of the picture at 100 %
    QPointF twips;     // the shown position in twips
};

}  // namespace ui

Q_DECLARE_METATYPE(ui::PicturePoint)

namespace ui {

// A scroll area over a picture of any size. It keeps the picture at 100 % and, scaled by the
// zoom factor, the base picture that the windows draw on for good; removable figures lie over
// it (see OverlayFigure). Only the exposed part is painted. The mouse over the picture and the
// keys are reported, not acted on, except for the wheel (scrolling; Shift+wheel sideways;
// Ctrl+wheel asks for a zoom step) and middle-button dragging, which pans.
class PictureView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit PictureView(QWidget* parent = nullptr);

    // The picture at 100 %, made drawable (see DrawablePicture) unless it is an 8-bit palette
    // picture, which is kept as it is (the base is its drawable copy), or one white pixel for a
    // null picture; zoom 1, no figures, scrolled to the top-left corner.
    void SetPicture(const QImage& picture);
    const QImage& Original() const { return original_; }
    QSize ShownSize() const { return base_.size(); }

    // Drawing for good: paint on Base(), then tell the view what changed (shown pixels; a null
    // rectangle is the whole picture). PaintOnBase does both.
    QImage& Base() { return base_; }
    const QImage& Base() const { return base_; }
    void BaseChanged(const QRect& changed = QRect());
    void PaintOnBase(const std::function<void(QPainter&)>& draw, const QRect& changed = QRect());
    // The base as it was before anything was drawn on it, at the current zoom.
    void RestoreBase();

    FigureId AddFigure(const OverlayFigure& figure);
    bool ReplaceFigure(FigureId id, const OverlayFigure& figure);
    bool RemoveFigure(FigureId id);
    void ClearFigures();
    int FigureCount() const { return static_cast<int>(figures_.size()); }
    // The plain marks (AIS targets) in place of the ones shown so far; only the pixels of the
    // old and the new marks are painted again.
    void SetMarks(std::vector<PlainMark> marks);
    const std::vector<PlainMark>& Marks() const { return marks_; }
    // The picture as now drawn: the base with every figure over it, for saving and printing.
    QImage Composite() const;

    // The zoom factor; 1 shows the picture at 100 %. A new zoom scales the picture once (a
    // smooth copy for moderate sizes, a pixel copy for huge ones), starts a fresh base and
    // removes every figure; the scroll position keeps its pixels, within the new range. False,
    // with nothing changed, when the scaled picture would exceed the view's limits.
    double Zoom() const { return zoom_; }
    bool ZoomFits(double factor) const;
    bool SetZoom(double factor);
    bool SetZoomPercent(int percent) { return SetZoom(percent / 100.0); }
    // Zooms, then scrolls so that `original` (pixels at 100 %) lies under `viewportPoint`.
    bool ZoomAbout(double factor, QPointF original, QPoint viewportPoint);
    void SetLimits(const chart::PictureLimits& limits) { limits_ = limits; }

    // The shown pixel at the top-left of the visible area (0, 0 and up), and the same in twips.
    QPoint ScrollPixels() const;
    void SetScrollPixels(QPoint offset);
    QPointF ScrollTwips() const;
    void SetScrollTwips(QPointF offset);
    QSize VisibleSize() const;
    // Scrolls as little as needed so that `shown` lies at least a tenth of the visible width and
    // height inside each edge; true when it scrolled.
    bool EnsureVisible(QPointF shown);

    void SetTwipMetrics(const TwipMetrics& metrics);
    const TwipMetrics& Metrics() const { return metrics_; }
    QPointF ShownFromTwips(QPointF twips) const;
    QPointF TwipsFromShown(QPointF shown) const;
    PicturePoint PointAt(QPointF viewportPoint) const;
    QPoint ViewportFromShown(QPointF shown) const;

  signals:
    // Presses and double clicks on the picture (not the empty area beside it); moves over the
    // picture or while a button pressed on it is held; the release of such a button. The middle
    // button pans instead.
    void pressed(const ui::PicturePoint& at, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers);
    void moved(const ui::PicturePoint& at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers);
    void released(const ui::PicturePoint& at, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers);
    void doubleClicked(const ui::PicturePoint& at, Qt::MouseButton button,
                       Qt::KeyboardModifiers modifiers);
    // Ctrl+wheel: whole steps, positive to enlarge, about the picture point under the pointer.
    void zoomStepRequested(int steps, const ui::PicturePoint& at, QPoint viewportPoint);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    void scrolled(QPoint offset);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    bool OnPicture(QPointF viewportPoint) const;
    void UpdateRanges();
    void UpdateShown(const QRect& shown);
    QImage ComposeRegion(const QRect& shown) const;
    void PaintFigures(QPainter& painter, const QRect& shown) const;
    void PaintMarks(QPainter& painter, const QRect& shown) const;
    QRect MarksBounds() const;
    QSize ScaledSize(double factor) const;

    QImage original_;
    QImage clean_;   // the original at the current zoom, as nothing was drawn on it; 8-bit for a
                     // palette picture shown at a pixel copy, so that only the base takes 32 bits
    QImage cached_;  // the last scaled copy, kept for a zoom back to the same size
    QImage base_;
    double zoom_ = 1.0;
    std::map<FigureId, OverlayFigure> figures_;
    std::vector<PlainMark> marks_;
    FigureId nextFigure_ = 1;
    TwipMetrics metrics_;
    chart::PictureLimits limits_{65534, std::int64_t{1} << 30};

    Qt::MouseButtons reported_;  // buttons whose press was reported
    bool panning_ = false;
    QPoint panStart_;
    QPoint panScroll_;
    int wheelZoomAngle_ = 0;
};

}  // namespace ui
