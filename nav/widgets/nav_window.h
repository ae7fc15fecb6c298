#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QShowEvent;
class QTimer;

namespace nav {

// A non-modal window of the navigation subsystem inside the main window. It tells its opener
// when it has opened and when it closes, by its object name, so that the opener applies the
// menu rules; it is deleted when closed.
class NavWindow : public QWidget {
    Q_OBJECT

  public:
    NavWindow(const QString& objectName, const QString& caption, QWidget* parent);

    // Closes the window, or the main window's frame round it.
    void CloseWindow();

  signals:
    void opened(const QString& name);
    void closed(const QString& name);

  protected:
    // Makes `timer` one of the window's named timers ("Timer1", found by that name) with its
    // interval and what it runs on each timeout.
    void SetUpTimer(QTimer& timer, const char* name, int intervalMs,
                    std::function<void()> onTimeout);

    // Runs once when the window is first shown, before `opened` is emitted.
    virtual void OnOpened() {}
    // Runs once when the window closes, before `closed` is emitted (which only a window that
    // was shown emits).
    virtual void OnClosing() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool shown_ = false;
    bool closing_ = false;
};

}  // namespace nav
