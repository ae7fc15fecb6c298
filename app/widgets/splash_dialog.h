#pragma once

#include <QDialog>

class QShowEvent;

namespace app {

// The splash window gpslogo with the navigation warning. It can be closed only by its "&Ok":
// Escape and the window manager's close do nothing.
class SplashDialog : public QDialog {
    Q_OBJECT

  public:
    // The warning as the window shows it.
    static const QString kWarningText;

    // `parent` is the main window; the splash is centred over its client area.
    explicit SplashDialog(QWidget* parent = nullptr);

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
};

// Shows gpslogo modally; returns when the user has pressed "&Ok".
void ShowSplash(QWidget* parent);

}  // namespace app
