/*
 * Shows real windows at a scale factor of 2 and checks that their frame rectangles lie within the
 * screen's available area. The application's own windows come from MainWindowHarness, which
 * triggers named actions; bare widgets with oversized demands stand for all other windows. Fitting
 * is reached in two ways: FitDialogsWithinScreen is set up on the application before a window is
 * shown, and FitWithinScreen is called on one dialog already on screen.
 */
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/window_placement.h"

// At a scale factor of 2 (a HiDPI laptop) the windows open inside the available screen area, the
// setup dialog's buttons are in sight, and both can be made smaller still.
class WindowFitTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test finds these private slots through the meta-object and runs them in the order
    // declared, all within one QApplication.
    void mainWindowAndSetupFitTheScreen();
    void everyDialogIsFittedWhenShown();
    void everyTopLevelWindowIsFittedWhenShown();
    void aTallPageScrollsOnlyDownwardsWhereTheWidthFits();

  private:
    // Both this area and frameGeometry() are in device-independent pixels, so they compare without
    // applying the scale factor.
    static QRect Available(const QWidget& window) { return window.screen()->availableGeometry(); }
};

void WindowFitTest::mainWindowAndSetupFitTheScreen() {
    MainWindowHarness h;
    app::MainWindow& main = *h.window;
    const QRect area = Available(main);
    QVERIFY2(area.contains(main.frameGeometry()), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                                 .arg(main.frameGeometry().width())
                                                                 .arg(main.frameGeometry().height())
                                                                 .arg(area.width())
                                                                 .arg(area.height())));
    // A child can run past the edge of a window that itself fits, so its own rectangle is checked
    // too. Its position is relative to its parent and has to be mapped to the screen first.
    QWidget* live = main.findChild<QWidget*>(QStringLiteral("Picture3"));
    QVERIFY(area.contains(QRect(live->mapToGlobal(QPoint(0, 0)), live->size())));

    h.Trigger("c_setup");
    auto* setup = main.findChild<QDialog*>(QStringLiteral("GPSsetup"));
    QVERIFY(setup != nullptr);
    QVERIFY(area.contains(setup->frameGeometry()));
    for (QPushButton* button : setup->findChildren<QPushButton*>()) {
        // text() keeps the "&" that marks the shortcut key, so the comparison needs it as well.
        if (button->isVisible() && (button->text() == "&Ok" || button->text() == "&Cancel")) {
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(area.contains(onScreen), qPrintable(button->text()));
        }
    }
    if (qEnvironmentVariableIsSet("VOYAGO_HOLD_MS")) {
        QTest::qWait(qEnvironmentVariableIntValue("VOYAGO_HOLD_MS"));  // for a screenshot
    }
    // resize() stops at a window's minimum size, so the check asks for less than the screen and
    // not for exactly half. With an area of 960 by 540, a minimum height of 400 passes and one of
    // 540 fails.
    const QSize smaller(area.width() / 2, area.height() / 2);
    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(setup)}) {
        window->resize(smaller);
        QVERIFY2(window->width() < area.width() && window->height() < area.height(),
                 qPrintable(window->objectName()));
    }
    setup->close();
    h.ShutDown();
}

void WindowFitTest::everyDialogIsFittedWhenShown() {
    ui::FitDialogsWithinScreen(*qApp);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* page = new QWidget;
    page->setMinimumSize(2000, 1500);  // more than any screen has room for at this scale
    layout->addWidget(page);
    auto* ok = new QPushButton(QStringLiteral("&Ok"));
    layout->addWidget(ok);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = Available(dialog);
    QVERIFY(area.contains(dialog.frameGeometry()));
    // The button sits below the page in the layout, so it would be the first thing pushed off the
    // screen.
    QVERIFY(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    dialog.close();
}

// The help viewer opens at a fixed size (1152 by 1152 at this scale): it too opens within the
// screen, as any other top-level window does.
void WindowFitTest::everyTopLevelWindowIsFittedWhenShown() {
    ui::FitDialogsWithinScreen(*qApp);
    QWidget window;
    window.resize(3000, 3000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(Available(window).contains(window.frameGeometry()));
    window.close();

    MainWindowHarness h;
    h.Trigger("w_help");
    QWidget* help = nullptr;
    // The viewer is looked for among the top-level widgets. The bare window above still exists
    // here, but it is closed and so not visible.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != h.window.get() && top->objectName().contains("help")) {
            help = top;
        }
    }
    QVERIFY(help != nullptr);
    QVERIFY2(Available(*help).contains(help->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(help->width()).arg(help->height())));
    help->close();
    h.ShutDown();
}

// A page too tall but not too wide for the screen scrolls downwards only: it keeps its width
// beside the vertical bar and shows no horizontal bar.
void WindowFitTest::aTallPageScrollsOnlyDownwardsWhereTheWidthFits() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    // Half the width leaves room for a vertical bar, while the height cannot fit.
    page->setMinimumSize(Available(dialog).width() / 2, 3000);
    layout->addWidget(page);
    layout->addWidget(new QPushButton(QStringLiteral("&Ok")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Called directly, so that this slot also holds when run by itself, without the earlier ones
    // having set up the application.
    ui::FitWithinScreen(dialog);
    // The fitting puts the page into this scroll area and names it after the page: "page" gives
    // "page_scroll".
    auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("page_scroll"));
    QVERIFY(scroll != nullptr);
    QVERIFY(Available(dialog).contains(dialog.frameGeometry()));
    // Bars appear only as events are processed, hence the retries. The vertical bar comes first
    // because the width it takes is what could call up a horizontal one.
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
    QCOMPARE(page->width(), page->minimumWidth());
    dialog.close();
}

int main(int argc, char** argv) {
    // Qt reads the variable while the application object is constructed, so it must be set before
    // that.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_fit_test.moc"
