#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>

#include "ui/picture_view.h"

// Whether a picture put out "as now drawn" (saved or printed) shows the vessel marker `curpos` as
// the window shows it: the square under the marker in `drawn` (pixels of the shown picture) is
// the same as in a grab of the viewport, where the marker is a label over the picture. Empty
// when it is, otherwise what differs.
inline QString MarkerDiffers(const QImage& drawn, const ui::PictureView& view,
                             const QLabel& curpos) {
    if (!curpos.isVisible()) {
        return QStringLiteral("the marker is not shown");
    }
    const QRect onScreen = curpos.geometry();
    if (!view.viewport()->rect().contains(onScreen)) {
        return QStringLiteral("the marker is not wholly in view");
    }
    const QImage seen =
        view.viewport()->grab().toImage().copy(onScreen).convertToFormat(QImage::Format_RGB32);
    const QRect inPicture = onScreen.translated(view.ScrollPixels());
    const QImage put = drawn.copy(inPicture).convertToFormat(QImage::Format_RGB32);
    if (seen != put) {
        return QStringLiteral("the picture at %1,%2 is not what the window shows there")
            .arg(inPicture.x())
            .arg(inPicture.y());
    }
    return {};
}
