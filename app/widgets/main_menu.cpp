/*
 * Turns the static menu tree into Qt menus and actions and keeps their enabled states and check
 * marks current. Building registers each action under its item name, and later rule changes find
 * it through that name. Display toggles and request commands act on the shared settings and flags,
 * while input items follow the record of running sources. The rest arranges the child windows,
 * lists them in the window menu and turns F1 on a menu entry into a help request.
 */
#include "app/widgets/main_menu.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>

#include "app/menu_tree.h"
#include "ui/qt_text.h"

namespace app {
namespace {

constexpr char helpProperty[] = "helpContext";

// Gives 0, meaning no help topic, for a null object and for one without the property.
int HelpOf(const QObject* object) {
    return object != nullptr ? object->property(helpProperty).toInt() : 0;
}

}  // namespace

MainMenu::MainMenu(QMenuBar* bar, QMdiArea* mdiArea, QWidget* owner,
                   settings::AppSettings& settings, RequestFlags& flags,
                   const nmea::InputSourceRecord& sources)
    : ui::CommandMenu(owner),
      bar_(bar),
      mdi_(mdiArea),
      owner_(owner),
      settings_(settings),
      flags_(flags),
      sources_(sources) {
    for (const MenuItemSpec& item : MenuBarSpec()) {
        QMenu* menu = BuildMenu(item, bar_->addMenu(ui::ToQString(item.caption)));
        if (item.windowList) {
            windowMenu_ = menu;
            // Stands after the fixed items and stays hidden until UpdateWindowList finds a window
            // to list below it.
            windowListSeparator_ = menu->addSeparator();
            windowListSeparator_->setVisible(false);
            connect(menu, &QMenu::aboutToShow, this, &MainMenu::UpdateWindowList);
        }
    }
    const MenuItemSpec& popup = PopupMenuSpec();
    popup_ = BuildMenu(popup, new QMenu(ui::ToQString(popup.caption), owner_));
    bar_->installEventFilter(this);
    // Must come after both menu trees are built: it changes items by name, and Action aborts on a
    // name not yet registered.
    FollowSources();
}

void MainMenu::FollowSources() {
    // shownSources_ is updated only after the changes are applied, so each run compares the
    // running sources with what the items still show.
    const auto follow = [this] {
        Apply(InputItemChanges(shownSources_, sources_.Running()));
        shownSources_ = sources_.Running();
    };
    // Run once by hand, since sources may already be running before the first change is reported.
    follow();
    sourcesFollowed_ = sources_.Changes().Subscribe(follow);
}

// Fills the given menu and calls itself for nested ones. The menu goes into menus_ and its action
// into actions_ under the same name, so rules can enable or disable a whole menu like a single
// item.
QMenu* MainMenu::BuildMenu(const MenuItemSpec& item, QMenu* menu) {
    const QString name = ui::ToQString(item.name);
    menu->setObjectName(name);
    menu->setProperty(helpProperty, item.helpContext);
    QAction* menuAction = menu->menuAction();
    menuAction->setObjectName(name);
    menuAction->setProperty(helpProperty, item.helpContext);
    menuAction->setEnabled(item.enabled);
    menuAction->setVisible(item.visible);
    Register(name, menuAction);
    menus_.insert(name, menu);
    menu->installEventFilter(this);
    for (const MenuItemSpec& child : item.items) {
        if (child.IsMenu()) {
            BuildMenu(child, menu->addMenu(ui::ToQString(child.caption)));
        } else {
            BuildAction(child, menu);
        }
    }
    return menu;
}

QAction* MainMenu::BuildAction(const MenuItemSpec& item, QMenu* menu) {
    QAction* action =
        item.IsSeparator() ? menu->addSeparator() : menu->addAction(ui::ToQString(item.caption));
    action->setObjectName(ui::ToQString(item.name));
    if (!item.shortcut.empty()) {
        // PortableText reads the key names as written in the menu tree, whatever the user's
        // language.
        action->setShortcut(QKeySequence(ui::ToQString(item.shortcut), QKeySequence::PortableText));
    }
    action->setEnabled(item.enabled);
    action->setCheckable(item.checkable);
    action->setChecked(InitialChecked(item, settings_));
    action->setVisible(item.visible);
    action->setProperty(helpProperty, item.helpContext);
    Register(action->objectName(), action);
    ConnectCommand(item, action);
    return action;
}

void MainMenu::Register(const QString& name, QAction* action) {
    // Names must be unique, separators included. Without the assertion, a duplicate would replace
    // the earlier action in the table and leave it out of reach of the rules.
    Q_ASSERT(!actions_.contains(name));
    actions_.insert(name, action);
}

// Picks the handler by the first test that fits. A name that fits none stays unconnected here, for
// the main window or a command group to serve. The lambdas keep a view of the name, so the menu
// tree's text must outlive the actions.
void MainMenu::ConnectCommand(const MenuItemSpec& item, QAction* action) {
    const std::string_view name = item.name;
    // RaiseRequest also tells whether a name is a request command; trying it on this throwaway
    // copy leaves the real flags untouched.
    RequestFlags probe;
    if (item.checkedBy != nullptr) {
        connect(action, &QAction::triggered, this, [this, name, action] {
            // The mark takes the option's new value instead of trusting Qt's own flip. setChecked
            // does not emit triggered, so the handler is not run again.
            action->setChecked(ToggleDisplayOption(name, settings_, flags_).value_or(false));
        });
    } else if (item.checkable) {
        // Qt flips the mark before the command runs; the command's outcome sets it through the
        // rules, so a cancelled file dialog leaves it as it was.
        connect(action, &QAction::triggered, this, [this, name, action] {
            for (const MenuChange& state : InputItemStates(sources_.Running())) {
                if (state.item == name && state.state == ItemState::Checked) {
                    action->setChecked(state.on);
                }
            }
        });
    } else if (RaiseRequest(name, probe)) {
        connect(action, &QAction::triggered, this, [this, name] { RaiseRequest(name, flags_); });
    } else if (name == "w_tile") {
        connect(action, &QAction::triggered, this, &MainMenu::Tile);
    } else if (name == "w_cascade") {
        connect(action, &QAction::triggered, this, &MainMenu::Cascade);
    } else if (name == "w_arrange") {
        connect(action, &QAction::triggered, this, &MainMenu::ArrangeIcons);
    } else if (name == "c_exit") {
        // close() sends a close event, so the main window can still refuse to close.
        connect(action, &QAction::triggered, owner_, &QWidget::close);
    }
}

QAction* MainMenu::Action(const QString& name) const {
    QAction* action = actions_.value(name);
    if (action == nullptr) {
        qFatal("MainMenu: no menu item named %s", qPrintable(name));
    }
    return action;
}

QMenu* MainMenu::Menu(const QString& name) const {
    QMenu* menu = menus_.value(name);
    if (menu == nullptr) {
        qFatal("MainMenu: no menu named %s", qPrintable(name));
    }
    return menu;
}

QMenu* MainMenu::PopupMenu() const {
    return popup_;
}

void MainMenu::ApplyRules(const MenuEvent& event) {
    Apply(ApplyMenuEvent(event));
}

void MainMenu::Apply(const std::vector<MenuChange>& changes) {
    for (const MenuChange& change : changes) {
        QAction* action = Action(ui::ToQString(change.item));
        if (change.state == ItemState::Enabled) {
            action->setEnabled(change.on);
        } else {
            action->setChecked(change.on);
        }
    }
}

void MainMenu::WindowOpened(const QString& window) {
    const std::string name = window.toStdString();
    ApplyRules(MenuEvent::Opened(name));
}

void MainMenu::WindowClosed(const QString& window) {
    const std::string name = window.toStdString();
    ApplyRules(MenuEvent::Closed(name));
}

void MainMenu::SetCheckMarksFromSettings() {
    ForEachMenuItem([this](const MenuItemSpec& item) {
        // Only marks tied to an option are reset; those of the input items belong to the running
        // sources. No command runs, because setChecked does not emit triggered.
        if (item.checkedBy != nullptr) {
            Action(ui::ToQString(item.name))->setChecked(InitialChecked(item, settings_));
        }
    });
}

QList<QMdiSubWindow*> MainMenu::ShownSubWindows(QMdiArea::WindowOrder order) const {
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : mdi_->subWindowList(order)) {
        // isHidden() tells whether the window itself was hidden, so child windows still count
        // while the main window is not on screen.
        if (!window->isHidden()) {
            shown.append(window);
        }
    }
    return shown;
}

void MainMenu::Tile() {
    // Topmost first, so the window the user works in lands at the top.
    QList<QMdiSubWindow*> tiled;
    for (QMdiSubWindow* window : ShownSubWindows(QMdiArea::StackingOrder)) {
        if (!window->isMinimized()) {
            // StackingOrder runs from the bottom window to the top one, so prepending puts the
            // topmost first.
            tiled.prepend(window);
        }
    }
    // The icons are lined up first because the tiles may only use the height left above them.
    const int bottom = LineUpIcons();
    const int width = mdi_->viewport()->width();
    const int count = static_cast<int>(tiled.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = tiled[i];
        if (window->isMaximized()) {
            window->showNormal();
        }
        // Computing both edges from the full height spreads the rounding and leaves no gap. With a
        // height of 500 and three windows the tops are 0, 166 and 333 and the heights 166, 167 and
        // 167. Without windows the loop is skipped, so nothing is divided by zero.
        const int top = bottom * i / count;
        const int next = bottom * (i + 1) / count;
        window->setGeometry(0, top, width, next - top);
    }
}

void MainMenu::Cascade() {
    mdi_->cascadeSubWindows();
}

void MainMenu::ArrangeIcons() {
    LineUpIcons();
}

// Moves the minimized windows into rows and returns the height free above them, or the full height
// without icons. In an area 500 wide and 400 high, three icons of 200 by 30 go to (0, 370), (200,
// 370) and (0, 340), and the result is 340.
int MainMenu::LineUpIcons() {
    const QRect area = mdi_->viewport()->rect();
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* window : ShownSubWindows(QMdiArea::CreationOrder)) {
        if (window->isMinimized()) {
            icons.append(window);
        }
    }
    if (icons.isEmpty()) {
        return area.height();
    }
    // Rows fill from the bottom left to the right, further rows above.
    const int rowHeight = icons.first()->height();
    int x = 0;
    int y = area.height() - rowHeight;
    for (QMdiSubWindow* icon : icons) {
        // The test x > 0 keeps an icon wider than the area at the start of its row instead of
        // leaving an empty row.
        if (x > 0 && x + icon->width() > area.width()) {
            x = 0;
            y -= rowHeight;
        }
        icon->move(x, y);
        x += icon->width();
    }
    return std::max(y, 0);
}

void MainMenu::UpdateWindowList() {
    // Deleting an action also removes it from the menu, so the old entries vanish before new ones
    // are added.
    qDeleteAll(windowList_);
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = ShownSubWindows(QMdiArea::CreationOrder);
    windowListSeparator_->setVisible(!windows.isEmpty());
    const QMdiSubWindow* current = mdi_->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        // A single "&" in a title would be taken as an access key mark, so it is doubled.
        QString caption = window->windowTitle().replace('&', "&&");
        if (number <= 9) {
            // The first nine windows get their digit as access key: a third window titled Log
            // reads "&3 Log". The title is filled in last, so a "%1" inside it is not replaced.
            caption = QStringLiteral("&%1 %2").arg(number).arg(caption);
        }
        QAction* entry = windowMenu_->addAction(caption);
        entry->setCheckable(true);
        entry->setChecked(window == current);
        // The window can be gone by the time its entry is triggered; the QPointer is then null and
        // nothing happens.
        connect(entry, &QAction::triggered, this, [this, target = QPointer(window)] {
            if (target.isNull()) {
                return;
            }
            if (target->isMinimized()) {
                target->showNormal();
            }
            mdi_->setActiveSubWindow(target);
        });
        windowList_.append(entry);
    }
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) {
        return QObject::eventFilter(watched, event);
    }
    // Read before CloseMenus, which clears the highlighted action this number comes from.
    const int context = HelpContextAt(watched);
    if (context == 0) {
        return QObject::eventFilter(watched, event);
    }
    CloseMenus();
    // Emitted once the menu has finished its key handling, so a modal help window does not run
    // inside the closing menu's event.
    QTimer::singleShot(0, this, [this, context] { emit helpRequested(context); });
    return true;
}

int MainMenu::HelpContextAt(QObject* watched) const {
    if (const auto* menu = qobject_cast<QMenu*>(watched)) {
        // An item without a number falls back to its menu: 0 in a menu with topic 12 gives 12. No
        // highlighted item counts as 0 too.
        const int own = HelpOf(menu->activeAction());
        return own != 0 ? own : HelpOf(menu);
    }
    if (const auto* bar = qobject_cast<QMenuBar*>(watched)) {
        return HelpOf(bar->activeAction());
    }
    return 0;
}

void MainMenu::CloseMenus() {
    for (QMenu* menu : std::as_const(menus_)) {
        if (menu->isVisible()) {
            menu->hide();
        }
    }
    // Hiding the menus leaves the bar's entry highlighted, so that is cleared separately.
    bar_->setActiveAction(nullptr);
}

}  // namespace app
