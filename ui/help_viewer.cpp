/*
 * Maps the help context numbers of the menus to pages and shows them in a browser window. A
 * request goes from the number through the topic table to a page name, whose file is checked under
 * the root folder before a window is looked up or made. A window already open under the same
 * parent is found by its object name and reused, so its back and forward history carries on.
 * Failures end in a message box and a null result.
 */
#include "ui/help_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

#include "ui/twips.h"

// The pages live in a static library, whose resource object the linker keeps only when
// something refers to it; Q_INIT_RESOURCE is that reference and cannot stand in a namespace.
static void RegisterHelpPages() {
    Q_INIT_RESOURCE(help);
}

namespace ui {
namespace {

// The page may carry an anchor after "#"; SplitPage takes it off where a plain file name is
// needed.
struct Topic {
    int contextNumber;
    const char* page;
};

// Ascending by number: the help numbers of the menus.
constexpr Topic kTopics[] = {
    {100, "menu_file.html"},
    {101, "waypoint_files.html#load"},
    {102, "waypoint_files.html#save"},
    {103, "waypoint_files.html#append"},
    {104, "route_files.html#load"},
    {105, "route_files.html#save"},
    {106, "chart_files.html#load"},
    {107, "chart_files.html#save"},
    {108, "calibrate.html"},
    {109, "track_files.html#load"},
    {110, "track_files.html#save"},
    {111, "tracksheet.html#save"},
    {112, "setup.html"},
    {113, "printing.html#waypoints"},
    {114, "printing.html#route"},
    {115, "printing.html#chart"},
    {116, "printing.html#tracksheet"},
    {117, "printing.html#setup"},
    {200, "menu_nmea.html"},
    {201, "communication.html#start"},
    {202, "communication.html#stop"},
    {203, "message_windows.html#rmc"},
    {204, "message_windows.html#rmb"},
    {205, "message_windows.html#rma"},
    {206, "message_windows.html#gga"},
    {207, "testfiles.html#output"},
    {208, "testfiles.html#input"},
    {209, "simulator.html"},
    {210, "anchor_watch.html"},
    {400, "menu_chart.html"},
    {401, "chart_window.html#start"},
    {402, "chart_window.html#actual"},
    {403, "chart_window.html#fit"},
    {404, "chart_window.html#zoom"},
    {405, "chart_window.html#position"},
    {406, "chart_window.html#refresh"},
    {500, "menu_log.html"},
    {501, "position_log.html#start"},
    {502, "position_log.html#stop"},
    {503, "position_log.html#show"},
    {504, "position_log.html#entry"},
    {600, "menu_tracksheet.html"},
    {601, "tracksheet.html#start"},
    {602, "tracksheet.html#show"},
    {700, "menu_waypoints.html"},
    {701, "waypoints.html"},
    {702, "routes.html"},
    {703, "calculations.html"},
    {800, "menu_garmin.html"},
    {801, "garmin.html#import_wp"},
    {802, "garmin.html#export_wp"},
    {803, "garmin.html#import_route"},
    {804, "garmin.html#export_route"},
    {805, "garmin.html#track"},
    {806, "garmin.html#import_gpx"},
    {807, "garmin.html#export_gpx"},
};

const QString kContentsPage = QStringLiteral("index.html");
// ShowPageIn finds an open help window by this object name, which the constructor sets.
const QString kViewerName = QStringLiteral("gpshelpview");

// The file part and the anchor of "page.html#anchor".
std::pair<QString, QString> SplitPage(const QString& page) {
    // "setup.html#decoding" gives "setup.html" and "decoding"; a page without "#" gives an empty
    // anchor.
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    if (hash < 0) {
        return {page, QString()};
    }
    return {page.left(hash), page.mid(hash + 1)};
}

QString PagePath(const QString& root, const QString& file) {
    return root + QLatin1Char('/') + file;
}

// QFile and QUrl write resource paths differently: with the root ":/help", the page "setup.html"
// has the path ":/help/setup.html" and the URL "qrc:/help/setup.html". A root that does not begin
// with a colon is taken as a folder on disk and gives a file URL.
QUrl PageUrl(const QString& root, const QString& page) {
    const auto [file, anchor] = SplitPage(page);
    const QString path = PagePath(root, file);
    QUrl url = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                 : QUrl::fromLocalFile(path);
    // The anchor is set apart from the path because fromLocalFile would take a "#" as part of the
    // file name.
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    return url;
}

// Tests the file only: a page whose anchor is absent from the file still counts as present.
bool PageExists(const QString& root, const QString& page) {
    return QFile::exists(PagePath(root, SplitPage(page).first));
}

HelpViewer* ShowPageIn(QWidget* parent, DialogService& dialogs, const QString& pagesRoot,
                       const QString& page, const QString& missingText) {
    // Must come before PageExists, which for a ":/" root looks among the registered resources.
    RegisterHelpPages();
    // Checked before the window is touched, so a missing page leaves an open help window on the
    // page it shows.
    if (!PageExists(pagesRoot, page)) {
        dialogs.ShowMessage(parent, missingText, Buttons::Ok, true);
        return nullptr;
    }
    HelpViewer* viewer = nullptr;
    if (parent != nullptr) {
        // Only direct children count, so a help window belonging to some other widget further down
        // is not taken over. Without a parent there is nothing to search, and each call opens a
        // new window.
        viewer = parent->findChild<HelpViewer*>(kViewerName, Qt::FindDirectChildrenOnly);
    }
    if (viewer == nullptr) {
        viewer = new HelpViewer(parent, pagesRoot);
    }
    viewer->ShowPage(page);
    // These three calls also serve a reused window, which may be hidden behind others: it is
    // shown, put on top and given the focus.
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

}  // namespace

std::optional<QString> HelpTopicPage(int contextNumber) {
    const auto found = std::find_if(
        std::begin(kTopics), std::end(kTopics),
        [contextNumber](const Topic& topic) { return topic.contextNumber == contextNumber; });
    if (found == std::end(kTopics)) {
        return std::nullopt;
    }
    return QString::fromLatin1(found->page);
}

// Keeps the order of the table, so the ascending result depends on new topics being entered in
// their numeric place.
std::vector<int> HelpContextNumbers() {
    std::vector<int> numbers;
    for (const Topic& topic : kTopics) {
        numbers.push_back(topic.contextNumber);
    }
    return numbers;
}

// Qt::Window makes this a window of its own although it has a parent; the parent still owns it and
// deletes it at the latest when it is itself destroyed.
HelpViewer::HelpViewer(QWidget* parent, const QString& pagesRoot)
    : QWidget(parent, Qt::Window), pagesRoot_(pagesRoot), browser_(new QTextBrowser(this)) {
    // Repeated here because a viewer can also be constructed directly, without passing through
    // ShowPageIn.
    RegisterHelpPages();
    setObjectName(kViewerName);
    // A closed viewer is deleted, so a pointer returned by the Show functions must not be kept
    // beyond that; the next request builds a new window with an empty history.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("GPS-Help"));
    browser_->setObjectName(QStringLiteral("helptext"));
    // Links that lead outside the pages are not handed to the desktop's own browser.
    browser_->setOpenExternalLinks(false);

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("contents"));
    back_ = new QPushButton(QStringLiteral("&Back"), this);
    back_->setObjectName(QStringLiteral("back"));
    // There is no history yet; the browser's backwardAvailable and forwardAvailable signals,
    // connected below, switch both buttons from here on.
    back_->setEnabled(false);
    forward_ = new QPushButton(QStringLiteral("&Forward"), this);
    forward_->setObjectName(QStringLiteral("forward"));
    forward_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    close->setObjectName(QStringLiteral("close"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    // Contents goes through ShowPage like any other page, so it enters the history and Back
    // returns to the page left.
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(kContentsPage); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);

    // A page a little narrower than a printed one reads well on any screen.
    resize(TwipsToPixelsX(8640), TwipsToPixelsY(8640));
}

void HelpViewer::ShowPage(const QString& page) {
    // Setting the source loads the page, scrolls to the anchor if there is one, and adds an entry
    // to the browser's history.
    browser_->setSource(PageUrl(pagesRoot_, page));
}

HelpViewer* ShowHelpContents(QWidget* parent, DialogService& dialogs, const QString& pagesRoot) {
    return ShowPageIn(parent, dialogs, pagesRoot, kContentsPage,
                      QStringLiteral("The help pages are not available"));
}

HelpViewer* ShowHelpTopic(QWidget* parent, DialogService& dialogs, int contextNumber,
                          const QString& pagesRoot) {
    if (contextNumber == 0) {
        return ShowHelpContents(parent, dialogs, pagesRoot);
    }
    const std::optional<QString> page = HelpTopicPage(contextNumber);
    // Built ahead because two failures share it: a number that is not in the table, and a number
    // whose page file is missing, which ShowPageIn reports with the text given to it.
    const QString missing = QStringLiteral("Help topic %1 is not available").arg(contextNumber);
    if (!page) {
        dialogs.ShowMessage(parent, missing, Buttons::Ok, true);
        return nullptr;
    }
    return ShowPageIn(parent, dialogs, pagesRoot, *page, missing);
}

}  // namespace ui
