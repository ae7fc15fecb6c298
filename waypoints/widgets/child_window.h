#pragma once

#include <QString>
#include <QWidget>

class QCloseEvent;
class QShowEvent;

namespace waypoints {

// A non-modal window of this subsystem inside the main window. It tells its opener when it has
// opened and when it closes (the opener applies the menu rules to the object name), and calls
// OnActivated each time it becomes the active child window.
class ChildWindow : public QWidget {
    Q_OBJECT

  public:
    // Deleted when closed.
    ChildWindow(const QString& objectName, const QString& caption, QWidget* parent);

  signals:
    void opened(const QString& name);
    void closed(const QString& name);

  protected:
    virtual void OnActivated() {}
    // Runs once when the window closes, before `closed` is emitted.
    virtual void OnClosing() {}

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool shown_ = false;
    bool closing_ = false;
    bool inSubWindow_ = false;
};

}  // namespace waypoints
