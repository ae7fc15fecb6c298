#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace app {
class AppContext;
}
namespace ui {
class CommandMenu;
}

namespace ais {

class AisWindow;

// The AIS targets window's commands ("&AIS targets" in the NMEA and Window menus) and the
// once-a-second look at the targets, which runs whether the window is open or not: the first
// alarm opens the window in front, and while it alarms an open window is kept in sight without
// taking the focus.
class AisCommands : public QObject {
    Q_OBJECT

  public:
    AisCommands(app::AppContext& context, ui::CommandMenu& menu);

    AisWindow* Open();
    AisWindow* Window() const;
    // The timer's work.
    void Tick();

  private:
    app::AppContext& context_;
    ui::CommandMenu& menu_;
    QPointer<AisWindow> window_;
    QTimer timer_;
};

}  // namespace ais
