/*
 * Checks the help viewer and its pages against each other and against the menu. Topic numbers are
 * followed from the menu tree to a page and anchor, then into the viewer; links are followed from
 * page to page in the raw HTML. The remaining slots cover the messages for missing topics or
 * pages, reuse of an open viewer, and its buttons. Pages read directly need the help resources
 * loaded, so the one-time set-up comes first. Viewers made without a parent are deleted by the
 * slot itself.
 */
#include "ui/help_viewer.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <set>

#include "app/menu_tree.h"
#include "ui/scripted_dialogs.h"

namespace {

// An unreadable page gives an empty string, which makes the searches of its callers fail and so
// reports the page.
QString PageText(const QString& file) {
    QFile page(ui::kHelpPagesRoot + "/" + file);
    if (!page.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(page.readAll());
}

// Matches only the form name="..." with double quotes; an anchor written as an id is not found.
bool HasAnchor(const QString& html, const QString& anchor) {
    return html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

}  // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before all other slots. Several of them read kHelpPagesRoot without opening a
    // viewer and would find no pages if nothing had loaded them.
    void initTestCase() {
        // Loads the compiled-in pages, as the program's first help request does.
        ui::ScriptedDialogs dialogs;
        delete ui::ShowHelpContents(nullptr, dialogs);
        QVERIFY(dialogs.Messages().empty());
    }

    void EveryMenuHelpNumberHasATopic() {
        std::set<int> menuNumbers;
        app::ForEachMenuItem([&menuNumbers](const app::MenuItemSpec& entry) {
            // Zero marks an item without a help number. The set keeps a number shared by several
            // items once.
            if (entry.helpContext != 0) {
                menuNumbers.insert(entry.helpContext);
            }
        });
        QVERIFY(!menuNumbers.empty());
        for (int number : menuNumbers) {
            QVERIFY2(ui::HelpTopicPage(number).has_value(), qPrintable(QString::number(number)));
        }
        const std::vector<int> mapped = ui::HelpContextNumbers();
        // The loop showed that each menu number has a page; equality of the sets adds the reverse,
        // that no topic is left without a menu item.
        QCOMPARE(std::set<int>(mapped.begin(), mapped.end()), menuNumbers);
    }

    void EveryTopicOpensItsPage() {
        for (int number : ui::HelpContextNumbers()) {
            const QString page = *ui::HelpTopicPage(number);
            // A topic is a file name with an optional anchor: setup.html#x splits into setup.html
            // and x, and a page without # leaves the anchor empty.
            const QString file = page.section('#', 0, 0);
            const QString anchor = page.section('#', 1);
            ui::ScriptedDialogs dialogs;
            ui::HelpViewer* viewer = ui::ShowHelpTopic(nullptr, dialogs, number);
            QVERIFY2(viewer != nullptr, qPrintable(page));
            QVERIFY(dialogs.Messages().empty());
            QCOMPARE(viewer->Browser()->source().fileName(), file);
            QCOMPARE(viewer->Browser()->source().fragment(), anchor);
            QVERIFY2(!viewer->Browser()->documentTitle().isEmpty(), qPrintable(page));
            QVERIFY2(viewer->Browser()->toPlainText().size() > 100, qPrintable(page));
            if (!anchor.isEmpty()) {
                // The browser's address holds the anchor whether or not the page has it, so the
                // page text is searched as well.
                QVERIFY2(HasAnchor(PageText(file), anchor), qPrintable(page));
            }
            delete viewer;
        }
    }

    void EveryLinkLeadsToAPage() {
        // Group 1 is the file and group 2 the anchor, and either may be empty. A link such as #x
        // has no file and is looked up in the page it stands on; a link to anything outside the
        // help pages fails the test.
        const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
        const QStringList pages = QDir(ui::kHelpPagesRoot).entryList({"*.html"});
        // Guards against a wrong folder, where an empty list would let the loop pass without
        // checking a link.
        QVERIFY(pages.contains("index.html"));
        for (const QString& file : pages) {
            const QString html = PageText(file);
            for (const QRegularExpressionMatch& link : href.globalMatch(html)) {
                const QString target = link.captured(1).isEmpty() ? file : link.captured(1);
                const QString where = file + " -> " + link.captured(0);
                QVERIFY2(pages.contains(target), qPrintable(where));
                if (!link.captured(2).isEmpty()) {
                    QVERIFY2(HasAnchor(PageText(target), link.captured(2)), qPrintable(where));
                }
            }
        }
    }

    void HelpCoversWhatTheNavigatorMustSetUp_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("port devices") << "setup.html"
                                      << "Device1 to Device4";
        QTest::newRow("comm section") << "setup.html"
                                      << "\"Comm\"";
        QTest::newRow("parity") << "setup.html"
                                << "\"Y\" even parity";
        QTest::newRow("nmea 2.3") << "setup.html"
                                  << "Accept NMEA 2.3 sentences";
        QTest::newRow("checksums") << "setup.html"
                                   << "Verify checksums";
        QTest::newRow("void fixes") << "setup.html"
                                    << "Skip void fixes";
        // Each option serves as both the row name and the text sought, so a failure names the
        // option that the page lacks.
        for (const char* option : {"/w file", "/r file", "/c file", "/g", "/t", "/f file", "/s"}) {
            QTest::newRow(option) << "command_line.html" << QString(option);
        }
        QTest::newRow("either case") << "command_line.html"
                                     << "upper or lower case";
    }

    void HelpCoversWhatTheNavigatorMustSetUp() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        // The raw HTML is searched with case respected, so a phrase broken by a tag, a line end or
        // an entity such as &quot; does not count as present.
        QVERIFY(PageText(file).contains(text));
    }

    void UnknownTopicIsReported() {
        ui::ScriptedDialogs dialogs;
        QVERIFY(ui::ShowHelpTopic(nullptr, dialogs, 999) == nullptr);
        // The message list is compared as a whole, so the topic must be reported exactly once.
        QCOMPARE(dialogs.MessageTexts(), QStringList{"Help topic 999 is not available"});
        QCOMPARE(dialogs.Messages()[0].buttons, ui::Buttons::Ok);
    }

    void MissingPagesAreReported() {
        QTemporaryDir empty;
        ui::ScriptedDialogs dialogs;
        QVERIFY(ui::ShowHelpContents(nullptr, dialogs, empty.path()) == nullptr);
        // Number 101 is used with an empty folder, so the lack of pages is reported per topic,
        // with a text other than that for the contents.
        QVERIFY(ui::ShowHelpTopic(nullptr, dialogs, 101, empty.path()) == nullptr);
        QCOMPARE(dialogs.MessageTexts(), QStringList({"The help pages are not available",
                                                      "Help topic 101 is not available"}));
    }

    void ItemWithoutNumberShowsContents() {
        ui::ScriptedDialogs dialogs;
        // Zero is what menu items without a help number carry; it leads to the contents page and
        // not to the message for an unknown topic.
        ui::HelpViewer* viewer = ui::ShowHelpTopic(nullptr, dialogs, 0);
        QVERIFY(viewer != nullptr);
        QCOMPARE(viewer->Browser()->source().fileName(), QString("index.html"));
        delete viewer;
    }

    void OpenViewerIsReused() {
        QWidget mainWindow;
        ui::ScriptedDialogs dialogs;
        // The viewer gets a parent here, which is how the second call finds it again; it is
        // destroyed with mainWindow, so the slot does not delete it.
        ui::HelpViewer* first = ui::ShowHelpContents(&mainWindow, dialogs);
        ui::HelpViewer* second = ui::ShowHelpTopic(&mainWindow, dialogs, 112);
        QCOMPARE(first, second);
        QCOMPARE(second->objectName(), QString("gpshelpview"));
        QCOMPARE(second->windowTitle(), QString("GPS-Help"));
        QCOMPARE(second->Browser()->source().fileName(), QString("setup.html"));
        // Despite its parent the viewer must be a window of its own and not be embedded in the
        // main window.
        QVERIFY(second->isWindow());
    }

    void ButtonsNavigate() {
        ui::ScriptedDialogs dialogs;
        ui::HelpViewer* viewer = ui::ShowHelpTopic(nullptr, dialogs, 201);
        auto* back = viewer->findChild<QPushButton*>("back");
        // The opening page must not count as a step in the history, or Back would lead to an empty
        // page.
        QVERIFY(!back->isEnabled());
        // The path is communication.html, index.html and back again; only after that return is
        // there a page for Forward to go to.
        viewer->findChild<QPushButton*>("contents")->click();
        QCOMPARE(viewer->Browser()->source().fileName(), QString("index.html"));
        QVERIFY(back->isEnabled());
        back->click();
        QCOMPARE(viewer->Browser()->source().fileName(), QString("communication.html"));
        QVERIFY(viewer->findChild<QPushButton*>("forward")->isEnabled());
        delete viewer;
    }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
