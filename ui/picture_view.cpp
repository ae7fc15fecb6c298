/*
 * Shows a picture in a scroll area through a chain of images: the picture at 100 %, a clean copy
 * at the current zoom, and a 32-bit base that callers draw on. Removable figures and plain marks
 * are kept as data and laid over the base at paint time, so taking one away only needs its pixels
 * painted again. Changing the picture or the zoom rebuilds the chain from the 100 % image, drops
 * figures and marks, and then sets the scroll ranges, which depend on the new base size. Input is
 * turned into signals carrying a position in shown, original and twip units.
 */
#include "ui/picture_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "ui/picture_files.h"

namespace ui {
namespace {

// Below this many source and target pixels together a zoom is scaled smoothly; above it a
// pixel copy keeps a huge picture's zoom to the time one pass over its pixels takes.
constexpr std::int64_t kSmoothScalePixels = 24 * 1000 * 1000;
// Qt gives wheel angles in eighths of a degree, and a usual mouse notch is 15 degrees, so 15 * 8 =
// 120.
constexpr int kWheelNotch = 120;

// The width is widened before the multiplication, since two int sides such as 65534 x 65534 would
// overflow a 32-bit product.
std::int64_t Pixels(QSize size) {
    return std::int64_t{size.width()} * size.height();
}

OverlayFigure Figure(OverlayFigure::Kind kind, QPolygonF points, QColor colour) {
    OverlayFigure figure;
    figure.kind = kind;
    figure.points = std::move(points);
    figure.colour = colour;
    return figure;
}

QRectF CircleRect(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Draws with the pen, brush and composition mode the caller has set. A figure without points draws
// nothing, which also keeps front() valid for the circle and the arc.
void DrawFigure(QPainter& painter, const OverlayFigure& figure) {
    if (figure.points.isEmpty()) {
        return;
    }
    using Kind = OverlayFigure::Kind;
    switch (figure.kind) {
        case Kind::Line:
        case Kind::Polyline:
            painter.drawPolyline(figure.points);
            break;
        case Kind::Circle:
            painter.drawEllipse(figure.points.front(), figure.radius, figure.radius);
            break;
        case Kind::Arc:
            // Qt takes arc angles in sixteenths of a degree, so a span of 90 degrees is passed as
            // 1440.
            painter.drawArc(CircleRect(figure.points.front(), figure.radius),
                            qRound(figure.startDegrees * 16), qRound(figure.spanDegrees * 16));
            break;
        case Kind::Rectangle:
            if (figure.points.size() >= 2) {
                // The two corners may come in any order; normalized() gives the rectangle a
                // positive width and height.
                painter.drawRect(QRectF(figure.points[0], figure.points[1]).normalized());
            }
            break;
    }
}

}  // namespace

OverlayFigure OverlayFigure::Line(QPointF from, QPointF to, QColor colour) {
    return Figure(Kind::Line, QPolygonF{from, to}, colour);
}

OverlayFigure OverlayFigure::Polyline(const QPolygonF& vertices, QColor colour) {
    return Figure(Kind::Polyline, vertices, colour);
}

OverlayFigure OverlayFigure::Circle(QPointF centre, double radius, QColor colour) {
    OverlayFigure figure = Figure(Kind::Circle, QPolygonF{centre}, colour);
    figure.radius = radius;
    return figure;
}

OverlayFigure OverlayFigure::Arc(QPointF centre, double radius, double startDegrees,
                                 double spanDegrees, QColor colour) {
    OverlayFigure figure = Figure(Kind::Arc, QPolygonF{centre}, colour);
    figure.radius = radius;
    figure.startDegrees = startDegrees;
    figure.spanDegrees = spanDegrees;
    return figure;
}

OverlayFigure OverlayFigure::Rectangle(QPointF corner, QPointF oppositeCorner, QColor colour) {
    return Figure(Kind::Rectangle, QPolygonF{corner, oppositeCorner}, colour);
}

// Both the repaint requests and the skip test in PaintFigures rely on this area, so it must never
// be smaller than what DrawFigure paints. An arc takes the square of its whole circle. With radius
// 10 about (50, 50) and pen width 1, the 20 x 20 square at (40, 40) grows by 3 on each side to 26
// x 26 at (37, 37).
QRect OverlayFigure::Bounds() const {
    if (points.isEmpty()) {
        return {};
    }
    const bool round = kind == Kind::Circle || kind == Kind::Arc;
    const QRectF area = round ? CircleRect(points.front(), radius) : points.boundingRect();
    const int margin = width + 2;
    return area.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

PictureView::PictureView(QWidget* parent)
    : QAbstractScrollArea(parent), metrics_(TwipMetrics::Screen()) {
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, and moved() could not
    // follow a free pointer.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before painting, so paintEvent has to fill every exposed
    // pixel itself, also those beside the picture.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives the view its one-pixel picture at once, so that sizes used as divisors in PointAt and
    // ZoomAbout are not zero before a real picture is set.
    SetPicture(QImage());
}

void PictureView::SetPicture(const QImage& picture) {
    if (picture.isNull()) {
        original_ = QImage(1, 1, QImage::Format_RGB32);
        original_.fill(Qt::white);
    } else if (picture.format() == QImage::Format_Indexed8) {
        original_ = picture;
    } else {
        original_ = DrawablePicture(picture);
    }
    clean_ = original_;
    // SetZoom recognises the cached copy by its size alone, so a copy of the previous picture
    // would be shown for a new one of equal size if it stayed here.
    cached_ = QImage();
    base_ = DrawablePicture(clean_);
    zoom_ = 1.0;
    figures_.clear();
    marks_.clear();
    // The ranges follow the size of the base, so this comes after the base is made and before the
    // scroll position is set.
    UpdateRanges();
    SetScrollPixels({0, 0});
    viewport()->update();
}

// Needed after painting through Base(), because the view cannot notice such changes by itself; a
// null rectangle stands for the whole base.
void PictureView::BaseChanged(const QRect& changed) {
    UpdateShown(changed.isNull() ? base_.rect() : changed);
}

void PictureView::PaintOnBase(const std::function<void(QPainter&)>& draw, const QRect& changed) {
    {
        // The inner block ends the painter before the view is told of the change, so no painter is
        // still active on the base by then.
        QPainter painter(&base_);
        draw(painter);
    }
    BaseChanged(changed);
}

void PictureView::RestoreBase() {
    base_ = QImage();  // the drawn copy goes before the clean one is made
    base_ = DrawablePicture(clean_);
    viewport()->update();
}

// Ids count up and are not reused, even after ClearFigures or a new picture, so an id held too
// long finds nothing instead of another figure.
FigureId PictureView::AddFigure(const OverlayFigure& figure) {
    const FigureId id = nextFigure_++;
    figures_.emplace(id, figure);
    UpdateShown(figure.Bounds());
    return id;
}

bool PictureView::ReplaceFigure(FigureId id, const OverlayFigure& figure) {
    auto found = figures_.find(id);
    if (found == figures_.end()) {
        return false;
    }
    // Both areas are repainted: the old one to uncover the base where the figure was, the new one
    // to show it in its new place.
    UpdateShown(found->second.Bounds());
    found->second = figure;
    UpdateShown(figure.Bounds());
    return true;
}

bool PictureView::RemoveFigure(FigureId id) {
    auto found = figures_.find(id);
    if (found == figures_.end()) {
        return false;
    }
    UpdateShown(found->second.Bounds());
    figures_.erase(found);
    return true;
}

// The plain marks go as well, so a caller that wants to keep them has to pass them to SetMarks
// again.
void PictureView::ClearFigures() {
    figures_.clear();
    marks_.clear();
    viewport()->update();
}

// The plain marks are included too, since ComposeRegion paints both kinds over its copy; the base
// itself stays unchanged.
QImage PictureView::Composite() const {
    return ComposeRegion(base_.rect());
}

// Each side is rounded by itself and is at least 1: 3 pixels at factor 0.1 give 0.3, which rounds
// to 0 and becomes 1. The limit is tested on the doubles, before the conversion to int could
// overflow, and a side that is too long gives an invalid size.
QSize PictureView::ScaledSize(double factor) const {
    const auto side = [factor](int length) { return std::max(1.0, std::round(length * factor)); };
    const double width = side(original_.width());
    const double height = side(original_.height());
    if (!std::isfinite(width) || !std::isfinite(height) || width > limits_.maxSide ||
        height > limits_.maxSide) {
        return {};
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

bool PictureView::ZoomFits(double factor) const {
    // Written as a negation so that NaN is refused together with zero and negative factors.
    if (!(factor > 0)) {
        return false;
    }
    const QSize size = ScaledSize(factor);
    return size.isValid() && chart::FitsLimits(size.width(), size.height(), limits_);
}

bool PictureView::SetZoom(double factor) {
    if (!ZoomFits(factor)) {
        return false;
    }
    const QSize size = ScaledSize(factor);
    // Compares sizes, not factors: a 1000 x 800 picture at 1.0004 rounds back to 1000 x 800 and
    // needs no scaling, though zoom_ still takes the factor asked for.
    if (size == original_.size()) {
        clean_ = original_;
    } else if (cached_.size() == size) {
        clean_ = cached_;
    } else {
        cached_ = QImage();  // the old copy goes before the new one is made
        // A 4000 x 3000 picture at factor 0.5 counts 12 + 3 = 15 million pixels and is scaled
        // smoothly; at factor 2 it counts 12 + 48 = 60 million and is copied pixel by pixel.
        const bool smooth = Pixels(original_.size()) + Pixels(size) <= kSmoothScalePixels;
        cached_ = original_.scaled(size, Qt::IgnoreAspectRatio,
                                   smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
        clean_ = cached_;
    }
    zoom_ = factor;
    // Releases the old base first, so that two full 32-bit pictures need not be in memory
    // together.
    base_ = QImage();
    base_ = DrawablePicture(clean_);
    // Figures and marks hold positions in shown pixels of the old zoom, which would point to other
    // places on the new base.
    figures_.clear();
    marks_.clear();
    UpdateRanges();
    viewport()->update();
    return true;
}

bool PictureView::ZoomAbout(double factor, QPointF original, QPoint viewportPoint) {
    if (!SetZoom(factor)) {
        return false;
    }
    // Uses the real ratio of the sizes, since rounding can move it away from the factor: 3 pixels
    // at 0.5 become 2, a ratio of 0.667.
    const double scaleX = static_cast<double>(base_.width()) / original_.width();
    const double scaleY = static_cast<double>(base_.height()) / original_.height();
    // With ratio 2, original x 100 lies at shown x 200; to have it at viewport x 50 the view
    // scrolls to 150. The scroll bars hold the result within their range, so near an edge the
    // point may end up elsewhere.
    SetScrollPixels({qRound(original.x() * scaleX - viewportPoint.x()),
                     qRound(original.y() * scaleY - viewportPoint.y())});
    return true;
}

QPoint PictureView::ScrollPixels() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PictureView::SetScrollPixels(QPoint offset) {
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

QPointF PictureView::ScrollTwips() const {
    return TwipsFromShown(ScrollPixels());
}

// Rounds to whole pixels, so ScrollTwips may return another value: at 15 twips a pixel, 100 twips
// become 7 pixels, which read back as 105.
void PictureView::SetScrollTwips(QPointF offset) {
    SetScrollPixels(ShownFromTwips(offset).toPoint());
}

QSize PictureView::VisibleSize() const {
    return viewport()->size();
}

bool PictureView::EnsureVisible(QPointF shown) {
    const QPoint before = ScrollPixels();
    const QSize visible = VisibleSize();
    // Works out the new scroll value for one direction. With a visible length of 1000 and scroll
    // 0, a point at 950 lies beyond 900, so the result is 950 - 1000 + 100 = 50, which puts it
    // exactly on the margin.
    const auto axis = [](double at, int scroll, int length) {
        const double margin = length / 10.0;
        if (at < scroll + margin) {
            return static_cast<int>(std::floor(at - margin));
        }
        if (at > scroll + length - margin) {
            return static_cast<int>(std::ceil(at - length + margin));
        }
        return scroll;
    };
    SetScrollPixels({axis(shown.x(), before.x(), visible.width()),
                     axis(shown.y(), before.y(), visible.height())});
    // Compares the positions really reached: a target outside the range is held at its end, and a
    // point near the picture's edge may then cause no scrolling.
    return ScrollPixels() != before;
}

void PictureView::SetTwipMetrics(const TwipMetrics& metrics) {
    metrics_ = metrics;
    // The single step is set in twips, so new metrics change it in pixels.
    UpdateRanges();
}

QPointF PictureView::ShownFromTwips(QPointF twips) const {
    return {twips.x() / metrics_.TwipsPerPixelX(), twips.y() / metrics_.TwipsPerPixelY()};
}

QPointF PictureView::TwipsFromShown(QPointF shown) const {
    return {shown.x() * metrics_.TwipsPerPixelX(), shown.y() * metrics_.TwipsPerPixelY()};
}

// Adds the scroll offset to get shown pixels, then derives the other two units from them. The
// original position uses the ratio of the image sizes, as ZoomAbout does, so the two agree. Points
// beside the picture are not clamped and give positions outside it.
PicturePoint PictureView::PointAt(QPointF viewportPoint) const {
    PicturePoint point;
    point.shown = viewportPoint + QPointF(ScrollPixels());
    point.original = {point.shown.x() * original_.width() / base_.width(),
                      point.shown.y() * original_.height() / base_.height()};
    point.twips = TwipsFromShown(point.shown);
    return point;
}

QPoint PictureView::ViewportFromShown(QPointF shown) const {
    return (shown - QPointF(ScrollPixels())).toPoint();
}

bool PictureView::OnPicture(QPointF viewportPoint) const {
    const QPointF shown = PointAt(viewportPoint).shown;
    return shown.x() >= 0 && shown.y() >= 0 && shown.x() < base_.width() &&
           shown.y() < base_.height();
}

// Has to run after each change of the base size, the viewport size or the metrics. A base 1000
// wide in a viewport of 400 scrolls from 0 to 600; a smaller base gets the range 0 to 0. Narrowing
// a range can move the current value, which then scrolls the view and emits scrolled().
void PictureView::UpdateRanges() {
    const QSize visible = VisibleSize();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    horizontal->setRange(0, std::max(0, base_.width() - visible.width()));
    vertical->setRange(0, std::max(0, base_.height() - visible.height()));
    horizontal->setPageStep(std::max(1, visible.width()));
    vertical->setPageStep(std::max(1, visible.height()));
    horizontal->setSingleStep(std::max(1, TwipsToPixelsX(100, metrics_)));
    vertical->setSingleStep(std::max(1, TwipsToPixelsY(100, metrics_)));
}

void PictureView::UpdateShown(const QRect& shown) {
    viewport()->update(shown.translated(-ScrollPixels()));
}

QImage PictureView::ComposeRegion(const QRect& shown) const {
    const QRect area = shown & base_.rect();
    QImage part = base_.copy(area);
    if (!figures_.empty() || !marks_.empty()) {
        QPainter painter(&part);
        // Moves the origin so that figures and marks, placed in pixels of the whole picture, land
        // correctly in the cut-out part.
        painter.translate(-area.topLeft());
        PaintFigures(painter, area);
        PaintMarks(painter, area);
    }
    return part;
}

QRect PlainMark::Bounds(const QFontMetrics& metrics) const {
    QRectF box = outline.boundingRect();
    if (hasLeader) {
        box = box.united(QRectF(leader.p1(), leader.p2()).normalized());
    }
    if (!label.isEmpty()) {
        // The label is placed by its baseline, so its box starts one ascent higher.
        box = box.united(QRectF(labelAt.x(), labelAt.y() - metrics.ascent(),
                                metrics.horizontalAdvance(label), metrics.height()));
    }
    return box.toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRect PictureView::MarksBounds() const {
    QRect bounds;
    for (const PlainMark& mark : marks_) {
        bounds = bounds.united(mark.bounds);
    }
    return bounds;
}

void PictureView::SetMarks(std::vector<PlainMark> marks) {
    // Taken before the old marks are replaced, as their pixels must be repainted too. The bounds
    // are then measured with the same font PaintMarks draws with, and one rectangle around old and
    // new marks is updated.
    const QRect before = MarksBounds();
    marks_ = std::move(marks);
    const QFontMetrics metrics(font());
    for (PlainMark& mark : marks_) {
        mark.bounds = mark.Bounds(metrics);
    }
    const QRect changed = before.united(MarksBounds());
    if (!changed.isEmpty()) {
        UpdateShown(changed);
    }
}

void PictureView::PaintMarks(QPainter& painter, const QRect& shown) const {
    if (marks_.empty()) {
        return;
    }
    painter.save();
    // PaintFigures leaves the painter in exclusive-or mode, so plain painting is set here
    // explicitly; marks therefore have to be painted after the figures to lie on top.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Hundreds of small marks each second: plain pixels draw several times faster than smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font());
    for (const PlainMark& mark : marks_) {
        if (!mark.bounds.intersects(shown)) {
            continue;
        }
        painter.setPen(mark.colour);
        if (mark.hasLeader) {
            painter.drawLine(mark.leader);
        }
        painter.setBrush(mark.colour);
        painter.drawPolygon(mark.outline);
        if (!mark.label.isEmpty()) {
            painter.drawText(mark.labelAt, mark.label);
        }
    }
    painter.restore();
}

void PictureView::PaintFigures(QPainter& painter, const QRect& shown) const {
    // Each pen pixel is combined with the one below: white over 0x3060A0 gives 0xCF9F5F. Where two
    // figures of the same colour cross, the second restores the base colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (const auto& [id, figure] : figures_) {
        if (!figure.Bounds().intersects(shown)) {
            continue;
        }
        QPen pen(figure.colour, figure.width, figure.style);
        painter.setPen(pen);
        DrawFigure(painter, figure);
    }
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPoint scroll = ScrollPixels();
    // The picture's place in viewport coordinates: scrolled by 30, it starts at -30, and the
    // exposed viewport x 0 shows picture x 30.
    const QRect picture(-scroll, base_.size());
    const QRect exposed = event->rect() & picture;
    const QRegion beside = QRegion(event->rect()).subtracted(picture);
    for (const QRect& rect : beside) {
        painter.fillRect(rect, palette().color(QPalette::Window));
    }
    if (exposed.isEmpty()) {
        return;
    }
    const QRect shown = exposed.translated(scroll);
    if (figures_.empty()) {
        // Plain marks need no copy of the base: they are painted straight over it.
        painter.drawImage(exposed.topLeft(), base_, shown);
        if (!marks_.empty()) {
            // Keeps a mark that reaches over the picture's edge off the area beside it. The clip
            // is in viewport coordinates, so it is set before the painter is translated.
            painter.setClipRect(exposed);
            painter.translate(-scroll);
            PaintMarks(painter, shown);
        }
    } else {
        // Figures are combined with the base in an off-screen copy, so the exclusive-or works on
        // the picture's own pixels and base_ is not altered.
        painter.drawImage(exposed.topLeft(), ComposeRegion(shown));
    }
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateRanges();
}

void PictureView::scrollContentsBy(int dx, int dy) {
    // Only the pixels move: labels laid over the viewport stay where the window put them.
    viewport()->scroll(dx, dy, viewport()->rect());
    emit scrolled(ScrollPixels());
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        panning_ = true;
        panStart_ = event->position().toPoint();
        panScroll_ = ScrollPixels();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (!OnPicture(event->position())) {
        return;
    }
    // Remembers the button so that moves and its release are reported even when the pointer has
    // left the picture. A press beside the picture is not recorded, so its release stays silent.
    reported_ |= event->button();
    emit pressed(PointAt(event->position()), event->button(), event->modifiers());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        // Counts from where the drag began, not from the last move, so rounding or hitting the end
        // of the range adds no drift. Dragging 30 pixels right from scroll 200 gives 170. The
        // scroll is set before PointAt below reads it.
        SetScrollPixels(panScroll_ - (event->position().toPoint() - panStart_));
    }
    if ((event->buttons() & reported_) || OnPicture(event->position())) {
        emit moved(PointAt(event->position()), event->buttons(), event->modifiers());
    }
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        panning_ = false;
        viewport()->unsetCursor();
        return;
    }
    if (!(reported_ & event->button())) {
        return;
    }
    reported_ &= ~event->button();
    emit released(PointAt(event->position()), event->button(), event->modifiers());
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton || !OnPicture(event->position())) {
        return;
    }
    // Qt delivers the second press of a double click as this event, so the button is recorded here
    // for its release to be reported.
    reported_ |= event->button();
    emit doubleClicked(PointAt(event->position()), event->button(), event->modifiers());
}

void PictureView::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Small turns add up until they make a notch: three events of 50 reach 150, which asks for
        // one step and keeps 30. Division truncates toward zero, so turning the other way works
        // alike. The horizontal angle counts only when the vertical one is zero.
        wheelZoomAngle_ += angle.y() != 0 ? angle.y() : angle.x();
        const int steps = wheelZoomAngle_ / kWheelNotch;
        wheelZoomAngle_ -= steps * kWheelNotch;
        if (steps != 0) {
            const QPoint at = event->position().toPoint();
            emit zoomStepRequested(steps, PointAt(at), at);
        }
        event->accept();
        return;
    }
    QPoint pixels = event->pixelDelta();
    if (pixels.isNull()) {
        // Without pixel deltas the angle is converted, at 20 pixels a line: with 3 lines set, one
        // notch of 120 scrolls 60 pixels.
        const int perNotch = 20 * QApplication::wheelScrollLines();
        pixels = angle * perNotch / kWheelNotch;
    }
    if ((event->modifiers() & Qt::ShiftModifier) && pixels.x() == 0) {
        pixels = {pixels.y(), 0};
    }
    SetScrollPixels(ScrollPixels() - pixels);
    event->accept();
}

// The base class is not called, so arrow and page keys do not scroll by themselves, and accepting
// the event keeps it from going on to the parent widget.
void PictureView::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key(), event->modifiers());
    event->accept();
}

void PictureView::keyReleaseEvent(QKeyEvent* event) {
    emit keyReleased(event->key(), event->modifiers());
    event->accept();
}

}  // namespace ui
