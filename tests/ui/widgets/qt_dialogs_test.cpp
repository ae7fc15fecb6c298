/*
 * Checks the helpers that turn filter strings and typed names into what Qt's dialogs need, then
 * runs the real dialogs and message boxes without a user. A dialog call blocks until the dialog
 * closes, so each of those tests first queues its actions with WhenModal, then makes the call, and
 * checks the answer once it returns. The file dialog tests that need a known directory switch the
 * process to a temporary one and switch back before their last checks. The printer tests reject
 * the dialog and look for settings that must not have changed.
 */
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>

#include "ui/file_names.h"

namespace {

// The masks of a Qt name filter as Qt's dialogs read them: the blank-separated list inside the
// last pair of parentheses.
QStringList MasksOf(const QString& nameFilter) {
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    // Takes off the closing parenthesis, which has to be the last character. In "Logs (*.x)", of
    // 10 characters with the parenthesis at 5, the length is 10 - 5 - 2 = 3, giving "*.x".
    return nameFilter.mid(open + 1, nameFilter.size() - open - 2).split(QLatin1Char(' '));
}

bool AnyMaskMatches(const QString& nameFilter, const QString& fileName) {
    for (const QString& mask : MasksOf(nameFilter)) {
        // Matching is case-sensitive on purpose: a name in the other case can match only through
        // pairs such as [tT] in the mask itself. The pattern is anchored, so "x.trcx" does not
        // match a mask ending in trc.
        if (QRegularExpression::fromWildcard(mask, Qt::CaseSensitive).match(fileName).hasMatch()) {
            return true;
        }
    }
    return false;
}

// Runs `act` on the modal dialog once the event loop of `exec` is running. A check failing in
// `act` leaves the dialog open: it is rejected, so that the test fails at once.
template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> act) {
    // Has to be called before the dialog is opened. The timer cannot fire until an event loop
    // runs, and the next one is the dialog's own. `act` is captured by value, as this function has
    // returned by then.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A failed check in here leaves just the lambda, so the test itself still has to check
        // what the dialog call returned.
        QVERIFY(dialog != nullptr);
        act(dialog);
        if (QTest::currentTestFailed() && dialog->isVisible()) {
            dialog->reject();
        }
    });
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // The file dialogs keep their history in Qt's settings: in test mode those live apart from
    // the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // QtTest calls the slot ending in _data first and then runs the slot of the same name once for
    // each row.
    void ConvertsFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The description stays whole, its own parentheses included, and the masks are added in a
        // further pair with both cases of each letter. This is why MasksOf looks for the last
        // parenthesis.
        QTest::newRow("one mask") << "Trackfiles (*.TRC)|*.TRC"
                                  << QStringList{"Trackfiles (*.TRC) (*.[tT][rR][cC])"};
        QTest::newRow("several masks")
            << "Bitmaps|*.BMP;*.WMF;*.DIB;*.RLE"
            << QStringList{"Bitmaps (*.[bB][mM][pP] *.[wW][mM][fF] *.[dD][iI][bB] *.[rR][lL][eE])"};
        // "*.*" has no letters and stays as it is.
        QTest::newRow("two pairs")
            << "Charts (*.CHT)|*.CHT|All files|*.*"
            << QStringList{"Charts (*.CHT) (*.[cC][hH][tT])", "All files (*.*)"};
        // "*.LOG; ;" splits into one mask, a blank and an empty piece; the last two would
        // otherwise become masks of their own.
        QTest::newRow("blank masks dropped")
            << "Logs|*.LOG; ;" << QStringList{"Logs (*.[lL][oO][gG])"};
        // With no description the mask stands in for it, in its first spelling.
        QTest::newRow("no description") << "|*.WP" << QStringList{"*.WP (*.[wW][pP])"};
        // A description with no pattern after it gives no filter at all.
        QTest::newRow("description without pattern") << "Routes (*.RT)" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void ConvertsFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(ui::QtNameFilters(filter), expected);
    }

    void FiltersMatchEitherCase() {
        // constFirst needs a list that is not empty, which holds as the string has a description
        // and a pattern.
        const QString trc = ui::QtNameFilters("Trackfiles (*.TRC)|*.TRC").constFirst();
        QVERIFY(AnyMaskMatches(trc, "x.TRC"));
        QVERIFY(AnyMaskMatches(trc, "x.trc"));
        QVERIFY(AnyMaskMatches(trc, "Voyage.Trc"));
        QVERIFY(!AnyMaskMatches(trc, "x.trcx"));
        QVERIFY(!AnyMaskMatches(trc, "x.tst"));
        const QString bitmaps = ui::QtNameFilters("Bitmaps|*.BMP;*.WMF").constFirst();
        // Matches through the second mask, so the list has to be split at the blank.
        QVERIFY(AnyMaskMatches(bitmaps, "harbour.wmf"));
        QVERIFY(AnyMaskMatches(bitmaps, "HARBOUR.BMP"));
    }

    void AppendsDefaultExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no extension") << "/home/skipper/voyage"
                                      << "TRC"
                                      << "/home/skipper/voyage.TRC";
        // An extension in another case counts as present and is neither doubled nor rewritten.
        QTest::newRow("has extension") << "/home/skipper/voyage.trc"
                                       << "TRC"
                                       << "/home/skipper/voyage.trc";
        QTest::newRow("other extension") << "/tmp/voyage.txt"
                                         << "TRC"
                                         << "/tmp/voyage.txt";
        // The dot belongs to the directory. The name after the last slash has none, so the
        // extension is added.
        QTest::newRow("dot in directory") << "/tmp/charts.old/harbour"
                                          << "CHT"
                                          << "/tmp/charts.old/harbour.CHT";
        QTest::newRow("bare name") << "home"
                                   << "WP"
                                   << "home.WP";
        QTest::newRow("no default") << "/tmp/voyage"
                                    << ""
                                    << "/tmp/voyage";
        // An empty name stays empty instead of turning into ".WP".
        QTest::newRow("empty name") << ""
                                    << "WP"
                                    << "";
    }

    void AppendsDefaultExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(ui::WithDefaultExtension(typed, extension), expected);
    }

    void SaveDialogStartsInCurrentDirectoryAndAppendsExtension() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        // The working directory belongs to the whole process, so it is put back before the checks
        // that could leave the test early.
        QVERIFY(QDir::setCurrent(dir.path()));
        WhenModal<QFileDialog>([&dir](QFileDialog* dialog) {
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            // Qt's own question about overwriting is switched off, so accepting a name closes the
            // dialog without a further box.
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            // WhenModal finds the dialog as an active modal widget and works it through Qt, which
            // a dialog drawn by the platform would not allow.
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
            dialog->selectFile("voyage");
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        ui::QtDialogs dialogs;
        const auto chosen =
            dialogs.SaveFile(nullptr, {"Trackfiles (*.TRC)|*.TRC", "TRC", "GPS.TRC", false});
        QDir::setCurrent(previous);
        QVERIFY(chosen.has_value());
        // The name chosen in the dialog replaces the proposed GPS.TRC, and the extension is added
        // after the dialog closes.
        QCOMPARE(QFileInfo(*chosen).fileName(), QString("voyage.TRC"));
        // Canonical paths are compared because the temporary directory may be reached through a
        // symbolic link.
        QCOMPARE(QFileInfo(*chosen).absoluteDir().canonicalPath(),
                 QDir(dir.path()).canonicalPath());
    }

    void OpenDialogProposesNameAndAcceptsNewFile() {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        WhenModal<QFileDialog>([](QFileDialog* dialog) {
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
            // The new directory is empty, so the proposed name is of a file that does not exist,
            // and the dialog still has to accept it.
            QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QString("export.SWP"));
            static_cast<QDialog*>(dialog)->accept();
        });
        ui::QtDialogs dialogs;
        const auto chosen = dialogs.OpenFile(
            nullptr, {"Garmin waypoints (*.SWP)|*.SWP", "SWP", "export.SWP", true});
        QDir::setCurrent(previous);
        QVERIFY(chosen.has_value());
        QCOMPARE(QFileInfo(*chosen).fileName(), QString("export.SWP"));
    }

    void CancelledDialogGivesNothing() {
        WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        ui::QtDialogs dialogs;
        // An empty optional tells cancelling apart from any chosen name.
        QVERIFY(!dialogs.OpenFile(nullptr, {"Charts (*.CHT)|*.CHT", "CHT", "", false}).has_value());
    }

    void QuestionReturnsPressedButton_data() {
        QTest::addColumn<bool>("pressYes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void QuestionReturnsPressedButton() {
        QFETCH(bool, pressYes);
        WhenModal<QMessageBox>([pressYes](QMessageBox* box) {
            QCOMPARE(box->text(), QString("Trackfile exists, overwrite?"));
            QVERIFY(box->button(QMessageBox::Yes) != nullptr);
            QVERIFY(box->button(QMessageBox::No) != nullptr);
            // button returns null for a standard button the box does not have, so this shows that
            // no Ok was added.
            QVERIFY(box->button(QMessageBox::Ok) == nullptr);
            box->button(pressYes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        ui::QtDialogs dialogs;
        QCOMPARE(dialogs.ShowMessage(nullptr, "Trackfile exists, overwrite?", ui::Buttons::YesNo),
                 pressYes ? ui::Answer::Yes : ui::Answer::No);
    }

    void EscapeAnswersNo() {
        // Closing the box without choosing still has to give an answer. It counts as No, so
        // unsaved work is not dropped by a stray key.
        WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        ui::QtDialogs dialogs;
        QCOMPARE(dialogs.ShowMessage(nullptr, "Route is not saved, quit anyway?",
                                     ui::Buttons::YesNo, false),
                 ui::Answer::No);
    }

    void MessageHasOnlyOk() {
        WhenModal<QMessageBox>([](QMessageBox* box) {
            // No buttons are named in the call, so this checks the default set.
            QCOMPARE(box->buttons().size(), 1);
            QVERIFY(box->windowTitle().isEmpty());
            box->button(QMessageBox::Ok)->click();
        });
        ui::QtDialogs dialogs;
        QCOMPARE(dialogs.ShowMessage(nullptr, "No chart loaded"), ui::Answer::Ok);
    }

    void FileExistsReturnsTheButtonPressed_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        // The enum travels as an int, which the test table and QCOMPARE handle and print without
        // further declarations.
        QTest::newRow("append") << "&Append" << static_cast<int>(ui::FileExistsAnswer::Append);
        QTest::newRow("overwrite")
            << "&Overwrite" << static_cast<int>(ui::FileExistsAnswer::Overwrite);
        QTest::newRow("cancel") << "&Cancel" << static_cast<int>(ui::FileExistsAnswer::Cancel);
        // The row without a caption makes the test press Escape, which has to give the same answer
        // as Cancel.
        QTest::newRow("escape") << "" << static_cast<int>(ui::FileExistsAnswer::Cancel);
    }

    void FileExistsReturnsTheButtonPressed() {
        QFETCH(QString, button);
        QFETCH(int, expected);
        WhenModal<QMessageBox>([button](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QString("GPS"));
            QCOMPARE(box->text(), QString("File already exists"));
            QStringList captions;
            for (QAbstractButton* b : box->buttons()) {
                captions.append(b->text());
            }
            // The order of buttons in a box can follow the platform's layout, so the captions are
            // sorted before comparing. The ampersand marks the access key and is part of the text.
            captions.sort();
            QCOMPARE(captions, (QStringList{"&Append", "&Cancel", "&Overwrite"}));
            if (button.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == button) {
                    b->click();
                }
            }
        });
        ui::QtDialogs dialogs;
        QCOMPARE(static_cast<int>(dialogs.AskFileExists(nullptr)), expected);
    }

    void CancelledPrinterSetupKeepsThePrinter() {
        ui::SystemPrinter printer;
        // A file name makes the printer write to a file, so the test needs no real device.
        printer.Printer()->setOutputFileName(QStringLiteral("/tmp/voyago-setup-test.pdf"));
        // Landscape differs from the default, so a printer that was reset or replaced would show
        // in the checks below.
        printer.Printer()->setPageOrientation(QPageLayout::Landscape);
        // Looks for a plain QDialog and tells it by object name, so the test does not depend on
        // the dialog's exact class.
        WhenModal<QDialog>([](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QString("CMDialog1"));
            dialog->reject();
        });
        ui::QtDialogs dialogs;
        QVERIFY(!dialogs.PrinterSetup(nullptr, printer));
        QCOMPARE(printer.Printer()->pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer.Printer()->outputFileName(), QStringLiteral("/tmp/voyago-setup-test.pdf"));
    }

    void CancelledPrintDialogKeepsThePrinter() {
        ui::SystemPrinter printer;
        printer.Printer()->setOutputFileName(QStringLiteral("/tmp/voyago-print-test.pdf"));
        printer.Printer()->setPageOrientation(QPageLayout::Landscape);
        WhenModal<QDialog>([](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QString("print_dialog"));
            dialog->reject();
        });
        ui::QtDialogs dialogs;
        QVERIFY(!dialogs.PrintDialog(nullptr, printer));
        QCOMPARE(printer.Printer()->pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer.Printer()->outputFileName(), QStringLiteral("/tmp/voyago-print-test.pdf"));
        // Cancelling must not start a print job, which would create the file. The check needs the
        // path to be free before the test runs.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/voyago-print-test.pdf")));
    }

    void SystemErrorTextDescribesErrno() {
        QVERIFY(!ui::SystemErrorText(ENOENT).isEmpty());
        QVERIFY(ui::SystemErrorText(ENOENT) != ui::SystemErrorText(EACCES));
        // The text depends on the system and its language, so it is compared with strerror,
        // decoded from the local encoding, and not with fixed words.
        QCOMPARE(ui::SystemErrorText(ENOSPC), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
};

// The tests open widgets, so the main function made here has to create a QApplication, which it
// does when Qt Widgets is in use.
QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
