#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "tests/waypoints/widgets/modal_helper.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/waypoint_record.h"

class NavCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void eachItemOpensItsWindowOnce_data();
    void eachItemOpensItsWindowOnce();
    void timer1ShowsTheGotoWindowWhileARequestIsSet();
    void calculatorAddsAWaypointThroughTheMarkDialog();

  private:
    void Trigger(const char* name) const {
        window_->Menu().Action(QString::fromLatin1(name))->trigger();
    }
    std::vector<QWidget*> Open(const QString& name) const;
    void Close(const QString& name) const;

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<app::MainWindow> window_;
};

void NavCommandsTest::init() {
    qputenv("VOYAGO_NO_SPLASH", "1");
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("VOYAGO_INI", dir_->filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
    dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    context_ = std::make_unique<app::AppContext>();
    window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
    window_->StartUp("", app::StartUpOptions{app::ModalDialogsFromEnvironment()});
    context_->settings.CurLat = 52.0f;
    context_->settings.CurLon = 4.0f;
}

void NavCommandsTest::cleanup() {
    context_->waypoints.WaypointsUnsaved = false;
    window_->close();
    window_.reset();
    QVERIFY2(dialogs_->Unexpected().isEmpty(), qPrintable(dialogs_->Unexpected().join('\n')));
    context_.reset();
    dialogs_.reset();
    dir_.reset();
}

std::vector<QWidget*> NavCommandsTest::Open(const QString& name) const {
    std::vector<QWidget*> found;
    for (QMdiSubWindow* sub : window_->MdiArea()->subWindowList()) {
        if (sub->widget() != nullptr && sub->widget()->objectName() == name) {
            found.push_back(sub->widget());
        }
    }
    return found;
}

void NavCommandsTest::Close(const QString& name) const {
    for (QMdiSubWindow* sub : window_->MdiArea()->subWindowList()) {
        if (sub->widget() != nullptr && sub->widget()->objectName() == name) {
            sub->close();
        }
    }
    QTRY_VERIFY(Open(name).empty());
}

void NavCommandsTest::eachItemOpensItsWindowOnce_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("w_goto") << "w_goto"
                            << "gpsgoto"
                            << "GPS-Go to ";
    QTest::newRow("c_anchor") << "c_anchor"
                              << "gpswatch"
                              << "GPS-anchor watch";
    QTest::newRow("w_calc") << "w_calc"
                            << "gpscalc"
                            << "GPS-calculations";
}

void NavCommandsTest::eachItemOpensItsWindowOnce() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    Trigger(item.toLatin1().constData());
    Trigger(item.toLatin1().constData());
    const std::vector<QWidget*> open = Open(window);
    QCOMPARE(open.size(), 1u);
    QCOMPARE(open.front()->windowTitle(), caption);
    QCOMPARE(window_->MdiArea()->activeSubWindow()->widget(), open.front());
    Close(window);
}

void NavCommandsTest::timer1ShowsTheGotoWindowWhileARequestIsSet() {
    window_->Timer1().setInterval(5);
    context_->go.GotoLat = 53.5f;
    context_->go.GotoLon = 5.25f;
    context_->go.RmbGotoTaken = true;
    QTRY_COMPARE(Open(QStringLiteral("gpsgoto")).size(), 1u);
    QVERIFY(!context_->go.IsSet());
    QCOMPARE(context_->goLeg.Destination(), (nav::Position{53.5f, 5.25f}));

    // A request made while the window is open waits, and so does the window.
    context_->go.GotoLat = 51.0f;
    context_->go.GotoLon = 3.0f;
    QTest::qWait(30);
    QCOMPARE(Open(QStringLiteral("gpsgoto")).size(), 1u);
    QVERIFY(context_->go.IsSet());
    QCOMPARE(context_->goLeg.Destination(), (nav::Position{53.5f, 5.25f}));

    // Closed, it comes back for the waiting destination; the RMB hand-over may happen again.
    Close(QStringLiteral("gpsgoto"));
    QVERIFY(!context_->go.RmbGotoTaken);
    QTRY_COMPARE(Open(QStringLiteral("gpsgoto")).size(), 1u);
    QVERIFY(!context_->go.IsSet());
    QCOMPARE(context_->goLeg.Destination(), (nav::Position{51.0f, 3.0f}));

    // The first update draws the leg's course line on the maps.
    QWidget* gotoWindow = Open(QStringLiteral("gpsgoto")).front();
    QTRY_VERIFY_WITH_TIMEOUT(context_->requests.GotoLinePending, 3000);
    QCOMPARE(gotoWindow->findChild<QLabel*>(QStringLiteral("distance"))->text(),
             QStringLiteral("70.7 Nm"));
    Close(QStringLiteral("gpsgoto"));
}

void NavCommandsTest::calculatorAddsAWaypointThroughTheMarkDialog() {
    Trigger("w_calc");
    QWidget* calculator = Open(QStringLiteral("gpscalc")).front();
    const char* boxes[] = {"latd2", "latm2", "latns2", "lond2", "lonm2", "lonwe2"};
    const char* texts[] = {"53", "30", "N", "5", "15", "W"};
    for (int i = 0; i < 6; ++i) {
        SetText(calculator, boxes[i], QLatin1String(texts[i]));
    }
    WhenDialogOpens(QStringLiteral("gpsmark"), [](QDialog* dialog) {
        SetText(dialog, "mark", QStringLiteral("Calculated"));
        Click(dialog, "ok");
    });
    Click(calculator, "Command3");
    QCOMPARE(context_->waypoints.WaypointCount(), 1u);
    const waypoints::WaypointRecord& added = context_->waypoints.At(0);
    QCOMPARE(QString::fromStdString(added.TrimmedName()), QStringLiteral("Calculated"));
    QCOMPARE(added.Pos(), (nav::Position{53.5f, -5.25f}));
    for (const char* name : {"wplist1", "wplist2"}) {
        auto* list = calculator->findChild<QComboBox*>(QLatin1String(name));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->itemText(0).trimmed(), QStringLiteral("Calculated"));
    }
    Close(QStringLiteral("gpscalc"));
}

QTEST_MAIN(NavCommandsTest)
#include "nav_commands_test.moc"
