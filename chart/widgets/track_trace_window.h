#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>

namespace track {
class Track;
}
namespace ui {
class DialogService;
}

namespace chart {

// The picture `chart` of the track trace: shows the figure last drawn on it; a click on it is
// reported.
class TracePicture : public QWidget {
    Q_OBJECT

  public:
    explicit TracePicture(QWidget* parent = nullptr);

    // What the picture shows, the figure over a cleared background.
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage image_;
};

// The track trace window gpstshow ("GPS-Show track trace"): the whole recorded track as one line
// figure fitted to the window, with the shape it has on a Mercator chart, drawn again on every
// resize. A click on the figure closes it. Shown modally by ShowTrackTrace.
class TrackTraceWindow : public QDialog {
    Q_OBJECT

  public:
    TrackTraceWindow(const track::Track& recorded, ui::DialogService& dialogs,
                     QWidget* parent = nullptr);

    TracePicture& Picture() const { return *picture_; }
    // Draws the figure on a picture of the picture's present size; an empty track leaves the
    // picture as it was.
    void DrawFigure();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ReportLater(const QString& message);

    const track::Track& recorded_;
    ui::DialogService& dialogs_;
    TracePicture* picture_;
};

// Opens gpstshow modally over `parent` and waits until it is closed.
void ShowTrackTrace(QWidget* parent, const track::Track& recorded, ui::DialogService& dialogs);

}  // namespace chart
