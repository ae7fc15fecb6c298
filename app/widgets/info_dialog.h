#pragma once

#include <QDialog>

class QMouseEvent;
class QShowEvent;

namespace app {

// The information window gpsinfo: the program's title and icon. "&Ok" or a click on the
// window's background closes it.
class InfoDialog : public QDialog {
    Q_OBJECT

  public:
    // `parent` is the main window; the window is centred over its client area.
    explicit InfoDialog(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressedOnBackground_ = false;
};

// Shows gpsinfo modally; returns when the user has closed it.
void ShowInfo(QWidget* parent);

}  // namespace app
