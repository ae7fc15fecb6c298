/*
 * Drives the real SetupDialog through its controls, looked up by object name, and checks what
 * reaches the settings in memory, the settings file and the screen. Open shows a dialog on the
 * shared settings_, a test types and clicks, and "&Ok" or "&Cancel" ends it. Message boxes go to
 * ScriptedDialogs, which records them so that no test waits for a user. The dialog deletes itself
 * after closing, so the tests wait for dialog_ to become null. Number parsing has its own tests
 * without widgets; here the focus is on wiring, labels, focus, signals and saving.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "nav/units.h"
#include "settings/app_settings.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"
#include "settings/widgets/setup_dialog.h"
#include "tests/settings/setup_sample.h"
#include "tests/settings/temp_folder.h"
#include "ui/scripted_dialogs.h"

using settings::AppSettings;
using settings::SetupDialog;

namespace {

// Searches the whole tree of children, so controls on hidden pages are found too. The type has to
// fit as well as the name: a combo box asked for as QLineEdit counts as missing.
template <typename T>
T* Control(QWidget* dialog, const char* name) {
    T* control = dialog->findChild<T*>(name);
    if (control == nullptr) {
        // qFatal ends the run, so callers use the result without a null check. A renamed control
        // shows by its name instead of as a crash.
        qFatal("no control %s", name);
    }
    return control;
}

// Works for line edits; combo boxes and labels are read through Control by the tests themselves.
QString Text(QWidget* dialog, const char* name) {
    return Control<QLineEdit>(dialog, name)->text();
}

// Replaces the whole text. setText emits textChanged but not textEdited, so a reaction in the
// dialog that listens to textEdited alone would not run in these tests.
void Type(QWidget* dialog, const char* name, const QString& text) {
    Control<QLineEdit>(dialog, name)->setText(text);
}

// Options on the page not shown cannot take a mouse click; click() acts the same on both.
void Click(QWidget* dialog, const char* name) {
    // QAbstractButton covers push buttons, radio buttons and check boxes. A check box toggles, so
    // the result depends on its state before the click, and a disabled button ignores the call.
    Control<QAbstractButton>(dialog, name)->click();
}

bool Checked(QWidget* dialog, const char* name) {
    return Control<QAbstractButton>(dialog, name)->isChecked();
}

AppSettings Sample() {
    return settings_test::SetupSample();
}

// Used to show that a refused or cancelled dialog changed nothing, so floats are compared exactly.
// A setting added to AppSettings has to be added here by hand, or a change to it goes unnoticed.
bool SameSettings(const AppSettings& a, const AppSettings& b) {
    return a.Baudrate == b.Baudrate && a.Bits == b.Bits && a.Parity == b.Parity &&
           a.StopBits == b.StopBits && a.Port == b.Port && a.Handshake == b.Handshake &&
           a.Buffer == b.Buffer && a.RThreshold == b.RThreshold &&
           a.TrackInterval == b.TrackInterval && a.TestRate == b.TestRate &&
           a.VesselSpeed == b.VesselSpeed && a.UserVariation == b.UserVariation &&
           a.GridDist == b.GridDist && a.DistanceUnit == b.DistanceUnit &&
           a.DistanceFactor == b.DistanceFactor && a.AcceptNmea23 == b.AcceptNmea23 &&
           a.VerifyChecksum == b.VerifyChecksum && a.SkipVoidFixes == b.SkipVoidFixes &&
           a.AisCpaLimit == b.AisCpaLimit && a.AisTcpaLimit == b.AisTcpaLimit &&
           a.AisAlarm == b.AisAlarm && a.AisQuietBelow == b.AisQuietBelow &&
           a.OutputTo == b.OutputTo && a.OutputDevice == b.OutputDevice &&
           a.OutputBaudrate == b.OutputBaudrate && a.OutputHost == b.OutputHost &&
           a.OutputPort == b.OutputPort && a.OutputAutopilot == b.OutputAutopilot &&
           a.OutputRepeat == b.OutputRepeat;
}

}  // namespace

// Holds what a dialog needs around it. Qt Test runs each private slot as a test, and one with a
// matching _data slot once for each row. All of them share this one object, so Open resets the
// settings and messages, and cleanup removes the dialog and the file.
class SetupDialogTest : public QObject {
    Q_OBJECT

  private:
    // The dialog is opened on this object and stores into it on "&Ok", so the tests read the
    // result here.
    AppSettings settings_;
    ui::ScriptedDialogs dialogs_;
    // Becomes null when the dialog is deleted, whoever deletes it. That makes isNull() the test
    // for closed and deleted, and keeps cleanup from deleting twice.
    QPointer<SetupDialog> dialog_;
    // Lives as long as the test object, so a file saved by one test would still be there for the
    // next without cleanup.
    QTemporaryDir folder_;

    std::filesystem::path SettingsFile() const {
        return folder_.filePath(QStringLiteral("GPS.ini")).toStdString();
    }

    // Shows a new dialog on a copy of the given settings. Passing settings_ itself opens the
    // dialog again on what the last "&Ok" stored. Without a file, the dialog saves to the one in
    // the temporary folder.
    SetupDialog* Open(const AppSettings& settings, std::filesystem::path file = {}) {
        // Must come before the dialog is made, which fills its controls from settings_.
        settings_ = settings;
        dialogs_.Clear();
        dialog_ = new SetupDialog(settings_, dialogs_, nullptr,
                                  file.empty() ? SettingsFile() : std::move(file));
        dialog_->show();
        dialog_->activateWindow();
        // QApplication::focusWidget() reports the focus of the active window, so the focus checks
        // depend on this wait. A failure only warns, because most tests here do not look at the
        // focus.
        if (!QTest::qWaitForWindowActive(dialog_)) {
            qWarning("the dialog did not become active");
        }
        return dialog_;
    }

  private slots:
    // Qt Test calls this after each test and each data row, also after a failed one. Both steps do
    // nothing when the dialog is already gone or no file was saved.
    void cleanup() {
        delete dialog_;
        std::filesystem::remove(SettingsFile());
    }

    void opensWithCaptionsAndPages() {
        auto* d = Open(AppSettings{});
        QCOMPARE(d->objectName(), QString("GPSsetup"));
        QCOMPARE(d->windowTitle(), QString("GPS-setup"));
        // The names of the controls are part of what is tested: a changed object name fails here
        // or in Control.
        auto* tabs = Control<QTabWidget>(d, "SSTab1");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QString("Co&mmunication"));
        QCOMPARE(tabs->tabText(1), QString("&Navigation"));
        QCOMPARE(tabs->tabText(2), QString("&AIS"));
        QCOMPARE(Control<QCheckBox>(d, "ais_alarm")->text(), QString("AIS alarm"));
        QVERIFY(Checked(d, "ais_alarm"));
        QCOMPARE(Text(d, "ais_cpa"), QString("0.50"));
        QCOMPARE(Text(d, "ais_tcpa"), QString("20"));
        QCOMPARE(Text(d, "ais_quiet"), QString("0"));
        QCOMPARE(Control<QPushButton>(d, "Command1")->text(), QString("&Ok"));
        QCOMPARE(Control<QPushButton>(d, "Command2")->text(), QString("&Cancel"));
        auto* baud = Control<QComboBox>(d, "baudrate");
        // Collected into one list, so that a missing, extra or moved rate fails in a single
        // comparison.
        QStringList items;
        for (int i = 0; i < baud->count(); ++i) {
            items << baud->itemText(i);
        }
        QCOMPARE(items, QStringList({"110", "300", "600", "1200", "2400", "4800", "9600"}));
        QCOMPARE(Control<QAbstractButton>(d, "hand1")->text(), QString("XON/XOFF"));
        // The id in the group is the number stored as Handshake: the sample's 2 opens with hand2
        // checked, and hand1 stores 1.
        QCOMPARE(Control<QButtonGroup>(d, "hand")->id(Control<QAbstractButton>(d, "hand2")), 2);
        QCOMPARE(Control<QCheckBox>(d, "nmea23")->text(), QString("Accept NMEA 2.3 sentences"));
        QCOMPARE(Control<QCheckBox>(d, "checksum")->text(), QString("Verify checksums"));
        QCOMPARE(Control<QCheckBox>(d, "skipvoid")->text(), QString("Skip void fixes"));
        QVERIFY(Control<QPlainTextEdit>(d, "devices")->isReadOnly());
        // The list of devices comes from the machine running the test, so only a fixed part of the
        // text is compared.
        QVERIFY(Control<QPlainTextEdit>(d, "devices")->toPlainText().contains("Port 1 opens"));
    }

    void sourceChoiceKeepsUsualPortsUnstored() {
        auto* d = Open(AppSettings{});
        auto* source = Control<QComboBox>(d, "commsource");
        QCOMPARE(source->currentText(), QString("Serial port"));
        QCOMPARE(source->count(), 4);
        QVERIFY(!Control<QLineEdit>(d, "nethost")->isEnabled());
        QVERIFY(!Control<QLineEdit>(d, "netport")->isEnabled());

        // The port field still holds a usual port, so it follows the source: 2947 for gpsd, then
        // 10110 for UDP and for TCP.
        source->setCurrentIndex(source->findText("gpsd"));
        QCOMPARE(Text(d, "netport"), QString("2947"));
        QVERIFY(Control<QLineEdit>(d, "nethost")->isEnabled());
        source->setCurrentIndex(source->findText("UDP listener"));
        QCOMPARE(Text(d, "netport"), QString("10110"));
        // A listener waits for data to come in, so it has no host to enter.
        QVERIFY(!Control<QLineEdit>(d, "nethost")->isEnabled());
        source->setCurrentIndex(source->findText("TCP client"));
        // The blanks are there to show that the host is trimmed before it is stored.
        Type(d, "nethost", " gateway.local ");
        Click(d, "Command1");
        QCOMPARE(settings_.CommSource, std::string("TCP"));
        QCOMPARE(settings_.NetHost, std::string("gateway.local"));
        QCOMPARE(settings_.NetPort, std::string());  // the usual port

        // An empty stored port has to open as the usual one of the stored source, here 10110
        // again.
        d = Open(settings_);
        source = Control<QComboBox>(d, "commsource");
        QCOMPARE(source->currentText(), QString("TCP client"));
        QCOMPARE(Text(d, "netport"), QString("10110"));
        Type(d, "netport", "2000");
        // 2000 is not a usual port, so the change of source must leave it alone and "&Ok" must
        // store it.
        source->setCurrentIndex(source->findText("gpsd"));
        QCOMPARE(Text(d, "netport"), QString("2000"));  // typed by the user: kept
        Click(d, "Command1");
        QCOMPARE(settings_.CommSource, std::string("gpsd"));
        QCOMPARE(settings_.NetPort, std::string("2000"));
    }

    // An untouched frame stores nothing in the file; each choice enables what it needs.
    void outputFrameStoresWhatIsChosen() {
        auto* d = Open(AppSettings{});
        auto* to = Control<QComboBox>(d, "outputto");
        QCOMPARE(to->currentText(), QString("None"));
        QCOMPARE(to->count(), 4);
        for (const char* name : {"outputdevice", "outputbaud", "outputhost", "outputport",
                                 "autopilot", "repeatinput"}) {
            // Looked up as QWidget because the names cover combo boxes, line edits and check boxes
            // alike. The name is passed on as the message, to tell which one failed.
            QVERIFY2(!Control<QWidget>(d, name)->isEnabled(), name);
        }
        // Autopilot is checked by default even while the frame is disabled. This is why it is
        // still on after choosing TCP below, without a click.
        QVERIFY(Checked(d, "autopilot") && !Checked(d, "repeatinput"));
        Click(d, "Command1");
        // QTRY_VERIFY keeps the event loop running while it waits, which a deletion posted on
        // closing needs before it takes effect.
        QTRY_VERIFY(dialog_.isNull());
        QVERIFY(
            !QString::fromStdString(settings_test::ReadBytes(SettingsFile())).contains("[Output]"));

        d = Open(settings_);
        to = Control<QComboBox>(d, "outputto");
        // A server takes connections on a port of its own, so the port is enabled but neither the
        // host nor the device is.
        to->setCurrentIndex(to->findText("TCP server"));
        QVERIFY(Control<QLineEdit>(d, "outputport")->isEnabled());
        QVERIFY(!Control<QLineEdit>(d, "outputhost")->isEnabled());
        QVERIFY(!Control<QComboBox>(d, "outputdevice")->isEnabled());
        // The field shows 10110, yet an empty string is stored below, as for the input source.
        QCOMPARE(Text(d, "outputport"), QString("10110"));
        Click(d, "repeatinput");
        Click(d, "Command1");
        QTRY_VERIFY(dialog_.isNull());
        QCOMPARE(settings_.OutputTo, std::string("TCP"));
        QCOMPARE(settings_.OutputPort, std::string());  // the usual port
        QVERIFY(settings_.OutputRepeat && settings_.OutputAutopilot);

        d = Open(settings_);
        to = Control<QComboBox>(d, "outputto");
        QCOMPARE(to->currentText(), QString("TCP server"));
        QVERIFY(Checked(d, "repeatinput"));
        to->setCurrentIndex(to->findText("Serial port"));
        QVERIFY(Control<QComboBox>(d, "outputdevice")->isEnabled());
        // On an editable combo box this sets the text even if no item matches; on one that is not
        // editable it would do nothing for an unknown device. The blanks are trimmed on storing.
        Control<QComboBox>(d, "outputdevice")->setCurrentText(" /dev/ttyUSB1 ");
        auto* baud = Control<QComboBox>(d, "outputbaud");
        baud->setCurrentIndex(baud->findText("38400"));
        // Autopilot was on, so this click turns it off.
        Click(d, "autopilot");
        Click(d, "Command1");
        QTRY_VERIFY(dialog_.isNull());
        QCOMPARE(settings_.OutputTo, std::string("Serial"));
        QCOMPARE(settings_.OutputDevice, std::string("/dev/ttyUSB1"));
        QCOMPARE(settings_.OutputBaudrate, std::string("38400"));
        QVERIFY(!settings_.OutputAutopilot);
        // Loaded into fresh settings, so the values can only come from the file and not from
        // settings_.
        AppSettings saved;
        QVERIFY(settings::LoadSettingsFile(saved, SettingsFile()));
        QCOMPARE(saved.OutputTo, std::string("Serial"));
        QCOMPARE(saved.OutputDevice, std::string("/dev/ttyUSB1"));
    }

    void opensFilledFromTheSettings() {
        auto* d = Open(Sample());
        QCOMPARE(Control<QComboBox>(d, "baudrate")->currentText(), QString("9600"));
        // These options are radio buttons named after their values, so each check also ties a
        // stored text such as "7" or "Y" to its button.
        QVERIFY(Checked(d, "bits7") && Checked(d, "parityyes") && Checked(d, "stopbits2"));
        QVERIFY(Checked(d, "port3") && Checked(d, "hand2") && Checked(d, "nm"));
        QCOMPARE(Text(d, "commbuffer"), QString("2048"));
        QCOMPARE(Text(d, "rthreshold"), QString("50"));
        QCOMPARE(Text(d, "interval"), QString("30"));
        QCOMPARE(Text(d, "testrate"), QString("4"));
        QCOMPARE(Text(d, "vspeed"), QString("6.0"));
        QCOMPARE(Text(d, "griddist"), QString("2.50"));
        QCOMPARE(Text(d, "variation"), QString("3.5"));
        // The sample's -3.5 is split into the text "3.5" and the West option.
        QVERIFY(Checked(d, "var_w"));
        QVERIFY(Checked(d, "checksum") && !Checked(d, "nmea23") && !Checked(d, "skipvoid"));
        QCOMPARE(Control<QLabel>(d, "speedlabel")->text(), QString("Speed (Knots)"));
        QCOMPARE(Control<QLabel>(d, "gridlabel")->text(), QString("Grid distance (Nm)"));
    }

    // Two kinds of unknown value act differently. A port without a button falls back to port 1,
    // and "&Ok" stores that. A baudrate missing from the list leaves nothing selected, and "&Ok"
    // then keeps 19200.
    void opensWithUnknownValues() {
        AppSettings s;
        s.Port = "5";
        s.Baudrate = "19200";
        s.UserVariation = 0.0f;
        auto* d = Open(s);
        QVERIFY(Checked(d, "port1"));
        QCOMPARE(Control<QComboBox>(d, "baudrate")->currentIndex(), -1);
        QVERIFY(Checked(d, "var_e"));
        // Zero is shown as plain "0", without the decimal that 3.5 has.
        QCOMPARE(Text(d, "variation"), QString("0"));
        Click(d, "Command1");
        QCOMPARE(settings_.Port, std::string("1"));
        QCOMPARE(settings_.Baudrate, std::string("19200"));
    }

    // The caption for the grid distance has its own column for opening and for clicking, since the
    // two texts differ for "M" and "Km". The speed is the default 5 knots in the row's unit: 5 *
    // 1.15078 = 5.75, shown as "5.8", and 5 * 1.852 = 9.26, shown as "9.3".
    void unitLabels_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("openingGrid");
        QTest::addColumn<QString>("clickedGrid");
        QTest::addColumn<QString>("shownSpeed");
        QTest::newRow("Nm") << "Nm"
                            << "nm"
                            << "Speed (Knots)"
                            << "Grid distance (Nm)"
                            << "Grid distance (Nm)"
                            << "5.0";
        QTest::newRow("M") << "M"
                           << "sm"
                           << "Speed (M/h)"
                           << "Griddistance (M)"
                           << "Grid distance (M)"
                           << "5.8";
        QTest::newRow("Km") << "Km"
                            << "km"
                            << "Speed (Km/h)"
                            << "grid distance (Km)"
                            << "Grid distance (Km)"
                            << "9.3";
    }

    void unitLabels() {
        QFETCH(QString, unit);
        QFETCH(QString, option);
        QFETCH(QString, speed);
        QFETCH(QString, openingGrid);
        QFETCH(QString, clickedGrid);
        QFETCH(QString, shownSpeed);
        AppSettings s;
        s.DistanceUnit = unit.toStdString();
        // The settings hold the unit and its factor as two fields, and setting one does not update
        // the other. With the factor left at 1, the speed would show as "5.0" in any unit.
        s.DistanceFactor = nav::UnitFactor(s.DistanceUnit);
        auto* d = Open(s);
        // Kept in a variable because constData() points into the array and is used more than once
        // below.
        const QByteArray name = option.toLatin1();
        QVERIFY(Checked(d, name.constData()));
        QCOMPARE(Control<QLabel>(d, "speedlabel")->text(), speed);
        QCOMPARE(Control<QLabel>(d, "gridlabel")->text(), openingGrid);
        QCOMPARE(Text(d, "vspeed"), shownSpeed);
        QCOMPARE(Control<QLabel>(d, "ais_cpa_unit")->text(), "(" + unit + ")");
        Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
        // The option is already checked. A click on a checked radio button still emits clicked,
        // though not toggled, and that is enough to bring the second caption.
        Click(d, name.constData());
        QCOMPARE(Control<QLabel>(d, "speedlabel")->text(), speed);
        QCOMPARE(Control<QLabel>(d, "gridlabel")->text(), clickedGrid);
    }

    // The number in front of a row's name is the place of its check in the order; rows with the
    // same number test the same check or field with other input.
    void checks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // In the order the checks run; each row also breaks every later field, so a check
        // running out of turn shows as the wrong message.
        QTest::newRow("1 grid text") << "griddist"
                                     << "1,5,0"
                                     << "Grid distance not numeric";
        QTest::newRow("1 grid empty") << "griddist"
                                      << ""
                                      << "Grid distance not numeric";
        QTest::newRow("2 grid zero") << "griddist"
                                     << "0.00"
                                     << "Grid distance cannot be zero";
        QTest::newRow("3 testrate") << "testrate"
                                    << "abc"
                                    << "Testinterval cannot be zero";
        QTest::newRow("3 rounds to 0") << "testrate"
                                       << "0.4"
                                       << "Testinterval cannot be zero";
        QTest::newRow("4 buffer") << "commbuffer"
                                  << "0"
                                  << "Rbuffer cannot be zero";
        QTest::newRow("5 threshold") << "rthreshold"
                                     << ""
                                     << "Rthreshold cannot be zero";
        QTest::newRow("6 speed") << "vspeed"
                                 << "5 kn"
                                 << "Speed not numeric";
        QTest::newRow("6 speed huge") << "vspeed"
                                      << "1e39"
                                      << "Speed not numeric";
        QTest::newRow("7 variation") << "variation"
                                     << "3.5W"
                                     << "Variation not numeric";
        QTest::newRow("8 cpa") << "ais_cpa"
                               << "-1"
                               << "CPA alarm cannot be negative";
        QTest::newRow("9 tcpa") << "ais_tcpa"
                                << "20 min"
                                << "TCPA alarm not numeric";
        QTest::newRow("10 own speed") << "ais_quiet"
                                      << "-0.5"
                                      << "Own speed cannot be negative";
    }

    // Breaks the row's field and those after it, then presses "&Ok". One message must appear, the
    // cursor must land in the field at fault, and neither settings_ nor the file may change.
    void checks() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const AppSettings before = Sample();
        auto* d = Open(before);
        // Has to match the order in which the dialog checks its fields; broken below goes with it
        // by position.
        const QStringList order{"griddist",  "testrate", "commbuffer", "rthreshold", "vspeed",
                                "variation", "ais_cpa",  "ais_tcpa",   "ais_quiet"};
        const QStringList broken{"x", "0", "0", "0", "x", "x", "x", "x", "x"};
        for (qsizetype i = order.indexOf(field) + 1; i < order.size(); ++i) {
            // The array made by toLatin1() lives until the end of the statement, which is long
            // enough for the call.
            Type(d, order[i].toLatin1().constData(), broken[i]);
        }
        Type(d, field.toLatin1().constData(), text);
        Click(d, "nm");  // other changes made before "&Ok" stay unstored too
        Click(d, "bits8");
        Click(d, "Command1");

        // Comparing the whole list also shows that checking stops at the first failure, although
        // later fields are broken too.
        QCOMPARE(dialogs_.MessageTexts(), QStringList{message});
        QVERIFY(dialogs_.Messages().front().beep);
        QVERIFY(dialogs_.Messages().front().buttons == ui::Buttons::Ok);
        QVERIFY(d->isVisible());
        auto* box = Control<QLineEdit>(d, field.toLatin1().constData());
        // Fields lie on different pages, so the dialog has to switch the page before the focus can
        // arrive.
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(box->isVisible());  // its page is the one shown
        QVERIFY(SameSettings(settings_, before));
        // cleanup removed any file of an earlier row, so a file found here would come from this
        // dialog.
        QVERIFY(!std::filesystem::exists(SettingsFile()));
    }

    void okSavesTheSettingsFile() {
        auto* d = Open(Sample());
        Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
        Type(d, "vspeed", "7,5");  // a decimal comma reads as a point
        Type(d, "griddist", "0,25");
        // Clicked after the numbers were typed: the unit chosen when "&Ok" is pressed counts. 7.5
        // is read as km/h and stored as about 4.05 knots, while the grid distance stays 0.25.
        Click(d, "km");
        Click(d, "Command1");
        QVERIFY(dialogs_.Messages().empty());
        QTRY_VERIFY(dialog_.isNull());
        QCOMPARE(settings_.GridDist, 0.25f);
        QCOMPARE(settings_.VesselSpeed, static_cast<float>(7.5 / 1.852f));

        // Read back to show that unit, numbers and untouched values all reach the file.
        AppSettings saved;
        QVERIFY(settings::LoadSettingsFile(saved, SettingsFile()));
        QCOMPARE(saved.DistanceUnit, std::string("Km"));
        QCOMPARE(saved.GridDist, 0.25f);
        QCOMPARE(saved.VesselSpeed, settings_.VesselSpeed);
        QCOMPARE(saved.Baudrate, std::string("9600"));
        QCOMPARE(saved.Port, std::string("3"));
    }

    void aFailedSaveIsReportedAndTheValuesStayStored() {
        // A plain file where the settings folder should be: the folder cannot be made.
        const std::filesystem::path blocker =
            folder_.filePath(QStringLiteral("blocker")).toStdString();
        // Saving an empty IniFile is a short way to make a plain file with this name.
        settings::IniFile().Save(blocker);
        auto* d = Open(Sample(), blocker / "GPS.ini");
        Type(d, "commbuffer", "512");
        Click(d, "Command1");
        QCOMPARE(dialogs_.Messages().size(), std::size_t(1));
        const QString message = dialogs_.Messages().front().text;
        // The message has to name the path, so that the user can find what is in the way.
        QVERIFY2(message.contains(QString::fromStdString(blocker.string())), qPrintable(message));
        // Which error is reported depends on the step that fails: going through a plain file as if
        // it were a folder, or making a folder where a file exists.
        QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))) ||
                     message.contains(QString::fromLocal8Bit(std::strerror(EEXIST))),
                 qPrintable(message));
        QVERIFY(dialogs_.Messages().front().beep);
        // A failed save does not hold the dialog open, unlike a failed check; the new values stay
        // in memory for this run.
        QTRY_VERIFY(dialog_.isNull());
        QCOMPARE(settings_.Buffer, int16_t(512));
        // cleanup removes only GPS.ini, so this file is removed here.
        std::filesystem::remove(blocker);
    }

    void goodStoreInOrder() {
        auto* d = Open(Sample());
        // Both spies must be set up before "&Ok", as the signals come during that click. They keep
        // their counts after the dialog is deleted.
        QSignalSpy stored(d, &SetupDialog::settingsStored);
        QSignalSpy unit(d, &SetupDialog::unitChanged);
        // The first item is "110".
        Control<QComboBox>(d, "baudrate")->setCurrentIndex(0);
        Click(d, "bits8");
        Click(d, "parityno");
        Click(d, "stopbits1");
        Click(d, "port4");
        Click(d, "hand1");
        Type(d, "commbuffer", "512 bytes");  // leading numeric values
        Type(d, "rthreshold", "1.6");
        Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
        Type(d, "interval", "");  // not checked: stores 0
        Type(d, "testrate", "2.5");
        Type(d, "griddist", " 0.5 ");
        Type(d, "vspeed", "7.5");
        Type(d, "variation", "1.25");
        Click(d, "var_e");
        // Both boxes start unchecked in the sample, so one click turns each on. The checksum box
        // is left alone and must stay on.
        Click(d, "nmea23");
        Click(d, "skipvoid");
        Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(2);
        Type(d, "ais_cpa", "0.75");
        Type(d, "ais_tcpa", "12");
        Type(d, "ais_quiet", "1.5");
        // The alarm is on by default, so this turns it off.
        Click(d, "ais_alarm");
        Click(d, "Command1");

        QVERIFY(dialogs_.Messages().empty());
        QTRY_VERIFY(dialog_.isNull());  // closed and deleted
        QCOMPARE(stored.count(), 1);
        // The unit was not changed, so storing must not announce a new one.
        QCOMPARE(unit.count(), 0);
        const AppSettings& s = settings_;
        QCOMPARE(s.Baudrate, std::string("110"));
        QCOMPARE(s.Bits, std::string("8"));
        QCOMPARE(s.Parity, std::string("N"));
        QCOMPARE(s.StopBits, std::string("1"));
        QCOMPARE(s.Port, std::string("4"));
        QCOMPARE(s.Handshake, int16_t(1));
        QCOMPARE(s.Buffer, int16_t(512));
        QCOMPARE(s.RThreshold, int16_t(2));
        QCOMPARE(s.TrackInterval, int16_t(0));
        // 2.5 rounds up to 3, as 1.6 above rounds to 2.
        QCOMPARE(s.TestRate, int16_t(3));
        QCOMPARE(s.GridDist, 0.5f);
        // The factor for nautical miles is 1, so the typed speed is stored unchanged.
        QCOMPARE(s.VesselSpeed, 7.5f);
        QCOMPARE(s.UserVariation, 1.25f);
        QCOMPARE(s.DistanceUnit, std::string("Nm"));
        QVERIFY(s.AcceptNmea23 && s.VerifyChecksum && s.SkipVoidFixes);
        QCOMPARE(s.AisCpaLimit, 0.75f);
        QCOMPARE(s.AisTcpaLimit, 12.0f);
        QCOMPARE(s.AisQuietBelow, 1.5f);
        QVERIFY(!s.AisAlarm);
    }

    void largeCountsAreHeldWithin16Bits() {
        auto* d = Open(AppSettings{});
        Type(d, "commbuffer", "100000");
        // Cut down to 16 bits instead of held, -99999 would turn into 31073, a long positive
        // interval.
        Type(d, "interval", "-99999");
        Click(d, "Command1");
        QCOMPARE(settings_.Buffer, int16_t(32767));
        QCOMPARE(settings_.TrackInterval, int16_t(-32768));
    }

    // The last column tells whether unitChanged is expected: the defaults are already in "Nm", so
    // choosing nm again is no change.
    void unitChoiceSetsUnitAndFactorTogether_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<float>("factor");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nm") << "nm"
                            << "Nm" << 1.0f << false;
        QTest::newRow("sm") << "sm"
                            << "M" << 1.15078f << true;
        QTest::newRow("km") << "km"
                            << "Km" << 1.852f << true;
    }

    void unitChoiceSetsUnitAndFactorTogether() {
        QFETCH(QString, option);
        QFETCH(QString, unit);
        QFETCH(float, factor);
        QFETCH(bool, changed);
        auto* d = Open(AppSettings{});  // 5 knots in nautical miles, shown "5.0"
        // Counts the signal for the whole visit, so it also fails if the click on the option and
        // "&Ok" both announce the change.
        QSignalSpy unitSignal(d, &SetupDialog::unitChanged);
        Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
        Click(d, option.toLatin1().constData());
        Click(d, "Command1");
        QCOMPARE(QString::fromStdString(settings_.DistanceUnit), unit);
        // A factor left over from the old unit would make later conversions wrong, so it is
        // checked beside the unit. The speed becomes about 4.34 knots for sm and 2.70 for km.
        QCOMPARE(settings_.DistanceFactor, factor);
        // The shown 5.0 is read in the new unit.
        QCOMPARE(settings_.VesselSpeed, static_cast<float>(5.0 / factor));
        QCOMPARE(unitSignal.count(), changed ? 1 : 0);
    }

    // Changes something on both the first and the second page, then cancels. The caption follows
    // the click at once, but the settings and the signal must wait for "&Ok", which never comes.
    void cancelStoresNothing() {
        const AppSettings before = Sample();
        auto* d = Open(before);
        QSignalSpy unitSignal(d, &SetupDialog::unitChanged);
        Control<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
        Click(d, "km");
        QCOMPARE(Control<QLabel>(d, "gridlabel")->text(), QString("Grid distance (Km)"));
        Type(d, "vspeed", "9");
        Click(d, "port1");
        Click(d, "nmea23");
        Click(d, "Command2");
        QTRY_VERIFY(dialog_.isNull());
        QVERIFY(SameSettings(settings_, before));
        QCOMPARE(unitSignal.count(), 0);
        QVERIFY(dialogs_.Messages().empty());
    }

    void pageSwitchMovesTheFocus() {
        auto* d = Open(AppSettings{});
        auto* tabs = Control<QTabWidget>(d, "SSTab1");
        // Going to page 1 first makes the return to page 0 a real switch; choosing the page
        // already shown would change nothing.
        tabs->setCurrentIndex(1);
        QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(d, "vspeed"));
        tabs->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(Control<QComboBox>(d, "baudrate")));
    }
};

QTEST_MAIN(SetupDialogTest)
#include "setup_dialog_test.moc"
