/*
 * Checks the splash and info dialogs: their texts and pictures, their window flags, their place
 * over the main window and the ways they can be closed. Controls are looked up by object name, so
 * renaming one in a dialog breaks these tests. ShowSplash and ShowInfo block until their dialog
 * closes, so CloseModalWith has to be called before them. The other tests create a dialog
 * themselves, show it without blocking and act on it directly.
 */
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/widgets/info_dialog.h"
#include "app/widgets/splash_dialog.h"

namespace {

template <typename T>
T* Child(QWidget& window, const char* name) {
    // The search includes nested children. The result still belongs to the window, and the warning
    // puts the name of a missing control in the test log.
    T* child = window.findChild<T*>(QLatin1String(name));
    if (child == nullptr) {
        qWarning("no control %s", name);
    }
    return child;
}

// A main window whose client area lies off its top-left corner, as under a menu bar.
struct MainWindowFixture {
    MainWindowFixture() {
        window.setGeometry(100, 80, 900, 700);
        // The main window takes ownership of this widget and of the label below, so neither is
        // deleted here.
        auto* client = new QWidget;
        window.setMenuWidget(new QLabel("menu bar stand-in"));
        window.setCentralWidget(client);
        window.show();
    }
    QPoint ClientCentre() const {
        const QWidget* client = window.centralWidget();
        // Converted to screen coordinates, because the frame geometry of a top-level dialog is
        // given in those.
        return client->mapToGlobal(client->rect().center());
    }
    QMainWindow window;
};

void CloseModalWith(const char* buttonName) {
    // The timer fires inside the modal dialog's event loop. The lambda keeps just the pointer to
    // the name, so the text must live until then, as a string literal does.
    QTimer::singleShot(0, [buttonName] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal != nullptr);
        QPushButton* button = Child<QPushButton>(*modal, buttonName);
        QVERIFY(button != nullptr);
        button->click();
    });
}

}  // namespace

class SplashInfoTest : public QObject {
    Q_OBJECT

  private slots:
    void SplashShowsTheWarning() {
        app::SplashDialog splash;
        QCOMPARE(splash.objectName(), QString("gpslogo"));
        QCOMPARE(splash.windowTitle(), QString("Versie 3.0"));
        QVERIFY(splash.isModal());
        QCOMPARE(Child<QLabel>(splash, "Label3")->text(),
                 QString("VOYAGO is a program to help you with your navigational tasks. VOYAGO "
                         "can not replace official printed charts. It is the navigators "
                         "responsibility to check all calculations and to keep a dead reckoning "
                         "next to this computerprogram."));
        QLabel* heading = Child<QLabel>(splash, "Label4");
        QCOMPARE(heading->text(), QString("WARNING"));
        // The alignment combines horizontal and vertical flags; the mask leaves the vertical part
        // free.
        QCOMPARE(heading->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(heading->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(Child<QPushButton>(splash, "Command1")->text(), QString("&Ok"));
        QVERIFY(!Child<QLabel>(splash, "Picture1")->pixmap().isNull());
        for (const char* line : {"Line1", "Line2", "Line3", "Line4"}) {
            QVERIFY(Child<QFrame>(splash, line) != nullptr);
        }
    }

    void SplashHasNoCloseBoxAndIgnoresEscape() {
        app::SplashDialog splash;
        QVERIFY(!(splash.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(splash.windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(!(splash.windowFlags() & Qt::WindowMinMaxButtonsHint));
        splash.show();
        QTest::keyClick(&splash, Qt::Key_Escape);
        QVERIFY(splash.isVisible());
        // close() returns false when the dialog refuses the close event, so closing from the
        // window system is blocked as well as Escape.
        QVERIFY(!splash.close());
        QVERIFY(splash.isVisible());
        // The button is tried last, once Escape and close() have left the dialog open.
        Child<QPushButton>(splash, "Command1")->click();
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }

    void ShowSplashReturnsAfterOk() {
        MainWindowFixture main;
        CloseModalWith("Command1");
        app::ShowSplash(&main.window);
        // No dialog may stay behind to block the main window.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void SplashIsCentredOverClientArea() {
        MainWindowFixture main;
        app::SplashDialog splash(&main.window);
        splash.show();
        const QPoint offset = splash.frameGeometry().center() - main.ClientCentre();
        // The length is the sum of both distances, so an offset of (1, -1) gives 2 and still
        // passes. This leaves room for rounding when a size is even.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    void InfoShowsTitleAndIcon() {
        app::InfoDialog info;
        QCOMPARE(info.objectName(), QString("gpsinfo"));
        QCOMPARE(info.windowTitle(), QString("GPS-Info"));
        QVERIFY(info.isModal());
        QVERIFY(!(info.windowFlags() & Qt::WindowCloseButtonHint));
        QLabel* title = Child<QLabel>(info, "Label1");
        QCOMPARE(title->text(), QString("VOYAGO 3.0"));
        QVERIFY(title->font().bold());
        // Compared with the dialog's own font, so the check holds for any default size: at 10
        // points the title must exceed 15.
        QVERIFY(title->font().pointSizeF() > info.font().pointSizeF() * 1.5);
        QVERIFY(!Child<QLabel>(info, "Image1")->pixmap().isNull());
        QCOMPARE(Child<QPushButton>(info, "Command1")->text(), QString("&Ok"));
    }

    void InfoClosesOnOk() {
        MainWindowFixture main;
        CloseModalWith("Command1");
        app::ShowInfo(&main.window);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void InfoClosesOnBackgroundClickOnly() {
        app::InfoDialog info;
        info.show();
        // The window must be on the screen and laid out before positions inside it can be clicked.
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        QLabel* title = Child<QLabel>(info, "Label1");
        // A click on a control must not pass for a click on the background, so the dialog stays
        // open.
        QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
        QVERIFY(info.isVisible());
        // The margin round the contents is background.
        QTest::mouseClick(&info, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!info.isVisible());
        // The background click ends the dialog as accepted, not as cancelled.
        QCOMPARE(info.result(), int(QDialog::Accepted));
    }

    void InfoIsCentredOverClientArea() {
        MainWindowFixture main;
        app::InfoDialog info(&main.window);
        info.show();
        const QPoint offset = info.frameGeometry().center() - main.ClientCentre();
        QVERIFY(offset.manhattanLength() <= 2);
    }
};

QTEST_MAIN(SplashInfoTest)
#include "splash_info_test.moc"
