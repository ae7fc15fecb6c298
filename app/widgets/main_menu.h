#pragma once

#include <QHash>
#include <QList>
#include <QMdiArea>
#include <QObject>
#include <QString>

#include "app/menu_rules.h"
#include "app/request_flags.h"
#include "nav/change_observers.h"
#include "nmea/input_sources.h"
#include "settings/app_settings.h"
#include "ui/command_menu.h"

class QAction;
class QEvent;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace app {

struct MenuItemSpec;

// The main window's menu bar and the hidden popup menu of the map windows, built from the menu
// tree. Every action has its item name as object name and carries its help number in the property
// "helpContext". The menu itself serves the display toggles, the request commands, the window
// arrangements, the window list and "E&xit program"; the main window connects the other actions'
// triggered() signals; the command groups reach it as their `ui::CommandMenu`.
class MainMenu : public ui::CommandMenu {
    Q_OBJECT

  public:
    // `owner` is the main window: the menu is its child object, "E&xit program" closes it and it
    // parents the popup menu. The settings, flags and input sources must outlive the menu; the
    // five input commands follow the sources.
    MainMenu(QMenuBar* bar, QMdiArea* mdiArea, QWidget* owner, settings::AppSettings& settings,
             RequestFlags& flags, const nmea::InputSourceRecord& sources);

    // The action or separator of that item name; an unknown name is a programming error and
    // aborts. Names of menus give their menu action.
    QAction* Action(const QString& name) const override;
    // A top-level menu ("m_file", ...) or the popup menu "w_popup"; aborts on an unknown name.
    QMenu* Menu(const QString& name) const;
    // The context menu of the chart and tracksheet windows, shown by them at the pointer.
    QMenu* PopupMenu() const override;
    QMdiArea& WindowArea() const override { return *mdi_; }
    QWidget& Owner() const override { return *owner_; }

    // Applies the enable and check rules of a window opening or closing, or of the log starting
    // or stopping.
    void ApplyRules(const MenuEvent& event);
    void WindowOpened(const QString& window) override;
    void WindowClosed(const QString& window) override;
    void TrackPointRecorded() override { ApplyRules({MenuEventKind::TrackPointRecorded}); }
    const InputSources& Sources() const { return sources_.Running(); }

    // The check marks of the display toggles from the loaded settings (start-up, after loading).
    void SetCheckMarksFromSettings();

    // Window arrangements of the "&Window" menu.
    void Tile();
    void Cascade();
    void ArrangeIcons();

    // Rebuilds the list of open child windows at the end of the "&Window" menu; runs each time
    // the menu opens.
    void UpdateWindowList();
    QList<QAction*> WindowListActions() const { return windowList_; }

  signals:
    // F1 on a highlighted menu item: the item's help number, or its menu's when it has none.
    void helpRequested(int contextNumber);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMenu* BuildMenu(const MenuItemSpec& item, QMenu* menu);
    QAction* BuildAction(const MenuItemSpec& item, QMenu* menu);
    void ConnectCommand(const MenuItemSpec& item, QAction* action);
    void Register(const QString& name, QAction* action);
    int HelpContextAt(QObject* watched) const;
    void CloseMenus();
    QList<QMdiSubWindow*> ShownSubWindows(QMdiArea::WindowOrder order) const;
    int LineUpIcons();  // returns the top of the icon rows
    void Apply(const std::vector<MenuChange>& changes);
    void FollowSources();

    QMenuBar* bar_;
    QMdiArea* mdi_;
    QWidget* owner_;
    settings::AppSettings& settings_;
    RequestFlags& flags_;
    const nmea::InputSourceRecord& sources_;
    InputSources shownSources_;  // what the input items show now
    nav::ChangeSubscription sourcesFollowed_;
    QMenu* popup_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> windowList_;
    QAction* windowListSeparator_ = nullptr;
};

}  // namespace app
