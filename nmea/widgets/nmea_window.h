#pragma once

#include <QString>
#include <QWidget>

class QCloseEvent;
class QShowEvent;

namespace nmea {

// A non-modal window of the NMEA menu inside the main window. It tells its opener when it has
// opened and when it has closed, so that the opener can apply the menu rules to its object name
// (each window disables its own menu item while open). Deleted when closed.
class NmeaWindow : public QWidget {
    Q_OBJECT

  public:
    NmeaWindow(const QString& objectName, const QString& caption, QWidget* parent);

  signals:
    void opened(const QString& name);
    void closed(const QString& name);

  protected:
    // Runs once, when the window is first shown.
    virtual void OnOpening() {}
    // Asked before the window closes; false keeps it open.
    virtual bool MayClose() { return true; }
    // Runs once when the window closes, before `closed` is emitted.
    virtual void OnClosing() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool shown_ = false;
    bool closed_ = false;
};

}  // namespace nmea
