#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QPushButton;
class QShowEvent;
class QTimer;

namespace ui {

// A non-modal window inside the main window. It tells its opener when it has opened and when it
// closes, by its object name, so that the opener applies the menu rules (each window sets its
// own items while open); it is deleted when closed.
class ChildWindow : public QWidget {
    Q_OBJECT

  public:
    ChildWindow(const QString& objectName, const QString& caption, QWidget* parent);

    // Closes the window, or the main window's frame round it.
    void CloseWindow();
    // The window shows only as an icon: it, or inside the main window the frame round it, is
    // minimised.
    bool Minimised() const;

    // The window's may-close question ("Cancel simulation?") asked without closing it, for a
    // shut-down that closes nothing until every window has agreed.
    bool AskMayClose() { return MayClose(); }
    // Closes the window without asking again: its question was answered by AskMayClose.
    void CloseAgreed();

    // Enter (Return or the keypad's Enter) presses this button, as in a dialog, unless the focus
    // is on another button, which Enter then presses.
    void SetMainButton(QPushButton* button) { mainButton_ = button; }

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
    // Runs each time the window becomes the active child window.
    virtual void OnActivated() {}
    // Asked before the window closes; false keeps it open.
    virtual bool MayClose() { return true; }
    // Runs once when a window that was shown closes, before `closed` is emitted.
    virtual void OnClosing() {}

    // Alt with an underlined letter presses the window's own button before the main menu bar
    // opens a menu with that letter.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QPushButton* ButtonWithAccessKey(const QKeyEvent& key) const;
    bool TakeAccessKey(QEvent* event);

    QPushButton* mainButton_ = nullptr;
    bool shown_ = false;
    bool closing_ = false;
    bool closeAgreed_ = false;
    bool inSubWindow_ = false;
};

}  // namespace ui
