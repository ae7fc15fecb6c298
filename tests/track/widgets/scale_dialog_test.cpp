#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "app/request_flags.h"
#include "settings/app_settings.h"
#include "tests/nav/widgets/window_controls.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "track/widgets/scale_dialog.h"
#include "ui/scripted_dialogs.h"

class ScaleDialogTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    settings::AppSettings settings;
    app::RequestFlags requests;
    std::unique_ptr<track::ScaleDialog> dialog;

    void Open() {
        // The dialog works on these members themselves, not on copies, which is how the tests see
        // what OK stored and which flag it raised.
        dialog = std::make_unique<track::ScaleDialog>(settings, requests, *dialogs);
        dialog->show();
    }
    QLineEdit* Box() { return Control<QLineEdit>(dialog.get(), "scalelen"); }
    void Press(const char* button) { Control<QPushButton>(dialog.get(), button)->click(); }

  private slots:
    void init() {
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        settings = settings::AppSettings{};
        requests = app::RequestFlags{};
    }

    void cleanup() {
        // The dialog goes first, because the next init replaces the ScriptedDialogs object it
        // reports to.
        dialog.reset();
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs);
    }

    void OpensInTheUsersUnit() {
        settings.DistanceUnit = "Km";
        settings.DistanceFactor = 1.852f;
        Open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("GPS-tracksheet scale"));
        // The default scale of 10 miles x 1.852 gives 18.52.
        QCOMPARE(Box()->text(), QStringLiteral("18.52"));
        QCOMPARE(Control<QLabel>(dialog.get(), "unit")->text(), QStringLiteral("Km"));
    }

    // Qt Test runs StepButtons once for each row here, with init and cleanup around each run, so
    // no row sees the box of another.
    void StepButtons_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after");
        // A step down is 5, but it is taken only if the result stays above zero: 5 - 5 = 0 is
        // refused, 7 - 5 = 2 is accepted.
        QTest::newRow("< at 5 stays") << "5"
                                      << "scalemin"
                                      << "5";
        QTest::newRow("< at 7 gives 2") << "7"
                                        << "scalemin"
                                        << "2";
        QTest::newRow("> adds 5") << "2.5"
                                  << "scaleplus"
                                  << "7.5";
    }

    void StepButtons() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, after);
        Open();
        Box()->setText(typed);
        Press(qPrintable(button));
        QCOMPARE(Box()->text(), after);
    }

    void RefusesAScaleNotAboveZero_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0"
                              << "0";
        // Text that is no number reads as 0, and the box is rewritten with the value that was
        // read. A negative number is read as it stands, so "-3" remains.
        QTest::newRow("letters") << "abc"
                                 << "0";
        QTest::newRow("negative") << "-3"
                                  << "-3";
    }

    void RefusesAScaleNotAboveZero() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Open();
        Box()->setText(typed);
        Press("ok");
        QCOMPARE(dialogs->MessageTexts(), QStringList{"Invalid scale"});
        // A refused scale keeps the dialog open for correction, with the stored scale and the
        // redraw flag untouched.
        QVERIFY(dialog->isVisible());
        QCOMPARE(Box()->text(), shown);
        QCOMPARE(settings.SheetScale, 10.0f);
        QVERIFY(!requests.SheetScaleChanged);
    }

    void TheSameScaleDoesNotRedraw() {
        Open();
        Press("ok");
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Pressing OK without an edit must not come back as a slightly different scale, or the
        // sheet would be redrawn for nothing.
        QVERIFY(!requests.SheetScaleChanged);
    }

    void ANewScaleIsStoredInNauticalMiles() {
        settings.DistanceUnit = "Km";
        settings.DistanceFactor = 1.852f;
        Open();
        Box()->setText(QStringLiteral("37.04"));
        Press("ok");
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(requests.SheetScaleChanged);
        // 37.04 / 1.852 = 20. The tolerance is there because the division in floating point need
        // not give exactly 20.
        QVERIFY(std::fabs(settings.SheetScale - 20.0f) < 1e-4f);
    }

    void CancelChangesNothing() {
        Open();
        Box()->setText(QStringLiteral("25"));
        Press("cancel");
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(settings.SheetScale, 10.0f);
        QVERIFY(!requests.SheetScaleChanged);
    }
};

QTEST_MAIN(ScaleDialogTest)
#include "scale_dialog_test.moc"
