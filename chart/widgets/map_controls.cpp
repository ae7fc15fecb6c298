/*
 * Builds the widgets a map window needs around and over its picture, and paints the vessel marker
 * into copies of that picture. VesselMarker draws the arrow for both the label on the screen and
 * the copy, so a change to it shows in both. The widgets belong to the Qt parent passed in.
 */
#include "chart/widgets/map_controls.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/picture_view.h"

namespace chart {

ui::PictureView* ChartPictureView(QWidget* window) {
    // A widget holds one layout, so `window` must not have one yet.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new ui::PictureView(window);
    view->setObjectName(QStringLiteral("chart"));
    view->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    view->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    auto* blok = new QWidget(view);
    blok->setObjectName(QStringLiteral("blok"));
    view->setCornerWidget(blok);
    layout->addWidget(view);
    return view;
}
namespace {

QImage VesselMarker() {
    QImage marker(kVesselMarkerSize, kVesselMarkerSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents; without the fill, the area around the arrow would show
    // garbage.
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF arrow{QPointF(0.5, 0.5), QPointF(20, 6),  QPointF(13, 13),   QPointF(29, 29),
                          QPointF(25, 31),   QPointF(10, 16), QPointF(5.5, 21.5)};
    painter.setPen(QPen(Qt::white, 2.0));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(arrow);
    // The tip itself is red, whatever the antialiasing left of it.
    painter.setPen(Qt::NoPen);
    painter.drawRect(0, 0, 2, 2);
    return marker;
}

}  // namespace

QLabel* VesselMarkerLabel(QWidget* viewport) {
    auto* curpos = new QLabel(viewport);
    curpos->setObjectName(QStringLiteral("curpos"));
    curpos->setPixmap(QPixmap::fromImage(VesselMarker()));
    curpos->resize(kVesselMarkerSize, kVesselMarkerSize);
    curpos->setAttribute(Qt::WA_TransparentForMouseEvents);
    curpos->hide();
    return curpos;
}

// The picture comes by value and QImage detaches when painted on, so the caller's image stays
// unmarked. A null image is returned as it is, since a painter cannot open on it. The tip is
// rounded to a whole pixel: 10.6 becomes 11.
QImage WithVesselMarker(QImage picture, QPointF tip) {
    if (picture.isNull()) {
        return picture;
    }
    // Painting needs a format with colours of its own, not a palette.
    if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono ||
        picture.format() == QImage::Format_MonoLSB) {
        picture = picture.convertToFormat(QImage::Format_RGB32);
    }
    QPainter painter(&picture);
    painter.drawImage(tip.toPoint(), VesselMarker());
    return picture;
}

QLabel* ReadOutLabel(QWidget* viewport, const char* name) {
    auto* label = new QLabel(viewport);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps Qt from reading markup into the names that the read-out can include.
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace chart
