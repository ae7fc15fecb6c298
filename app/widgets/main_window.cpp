/*
 * Builds the program's main window and carries it from start-up to exit, working on one AppContext
 * that the menu commands and the timers also use. The constructor makes the panels, then the menu,
 * then the NMEA input and output, and connects the menu last because its handlers use the rest.
 * StartUp comes next and fills in the settings and options that its later steps read. After that
 * one timer assembles sentences and refreshes the live labels, while another announces a waiting
 * go-to. Closing asks its questions first and then shuts the parts down in a fixed order.
 */
#include "app/widgets/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QVBoxLayout>

#include <string>

#include "ais/widgets/ais_commands.h"
#include "app/widgets/chart_track_files.h"
#include "app/widgets/exchange_commands.h"
#include "app/widgets/fix_status.h"
#include "app/widgets/info_dialog.h"
#include "app/widgets/log_commands.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/nav_commands.h"
#include "app/widgets/picture_print_commands.h"
#include "app/widgets/splash_dialog.h"
#include "app/widgets/trace_commands.h"
#include "app/widgets/waypoint_commands.h"
#include "chart/widgets/chart_commands.h"
#include "chart/widgets/chart_file_commands.h"
#include "nmea/widgets/communication.h"
#include "nmea/widgets/nmea_commands.h"
#include "nmea/widgets/nmea_output.h"
#include "settings/settings_file.h"
#include "settings/widgets/setup_dialog.h"
#include "track/widgets/tracksheet_commands.h"
#include "ui/child_window.h"
#include "ui/help_viewer.h"
#include "ui/qt_dialogs.h"
#include "ui/sunken_frame.h"
#include "ui/twips.h"
#include "ui/window_placement.h"

namespace app {

namespace {

const QColor kPanelGrey{0xC0, 0xC0, 0xC0};

// Shared by the eight labels: a box from 48 to 240 twips inside the 312-twip live panel, which
// leaves 72 twips below it.
constexpr int kLabelTop = 48;
constexpr int kLabelHeight = 192;

// The live panel's labels, in the order their frames are drawn; positions in twips.
struct LiveLabelSpec {
    std::string_view name;
    int left;
    int width;
    Qt::Alignment alignment;
    // A function pointer, because the label members differ in type and the table's rows need one
    // common way to read them.
    const std::string& (*text)(const nmea::LiveLabels&);
    // The longest texts the label shows, for the font choice (which is widest depends on the
    // font's letters).
    std::array<const char*, 3> longest;
};

// Left-aligned texts keep this many pixels from the frame, so their first letter stays whole.
constexpr int kTextIndent = 2;

// Reads one label's text, whether the label is a plain text or one formatted on reading.
template <auto Member>
const std::string& LabelText(const nmea::LiveLabels& labels) {
    // The result is a reference, so a member named in the table must be a string or convert to a
    // reference to one that outlives this call; a temporary would be gone on return.
    return labels.*Member;
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// A row's index ties it to its widget in liveLabels_, so the number of rows must match that
// array's size. The rows do not run from left to right: datum at 4464 twips comes before tijd at
// 3300. Sample texts that a row leaves out are null pointers.
const std::array<LiveLabelSpec, 8> kLiveLabels{{
    {"inputlab", 50, 432, kLeft, LabelText<&nmea::LiveLabels::inputlab>, {"GPS", "Test", "Simul"}},
    {"latitude",
     600,
     1188,
     kCentre,
     LabelText<&nmea::LiveLabels::latitude>,
     {"88\u00b088.888'N", "88\u00b088.888'S"}},
    {"longitude",
     1944,
     1188,
     kCentre,
     LabelText<&nmea::LiveLabels::longitude>,
     {"888\u00b088.888'W", "888\u00b088.888'E"}},
    {"datum", 4464, 1008, kCentre, LabelText<&nmea::LiveLabels::datum>, {"88-88-88"}},
    {"tijd", 3300, 1008, kCentre, LabelText<&nmea::LiveLabels::tijd>, {"88:88:88"}},
    {"speed",
     6624,
     828,
     kCentre,
     LabelText<&nmea::LiveLabels::speed>,
     {"888.8 Km/h", "888.8 Kts", "888.8 M/h"}},
    {"course", 5640, 828, kCentre, LabelText<&nmea::LiveLabels::course>, {"888.8\u00b0 T"}},
    {"logfile", 7620, 1908, kLeft, LabelText<&nmea::LiveLabels::logfile>, {"gps.log"}},
}};

// The fixed height leaves the stretching to the MDI area between the panels. Without the auto-fill
// a plain child widget would not paint its own palette's background.
QWidget* Panel(const char* name, int heightTwips, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedHeight(ui::TwipsToPixelsY(heightTwips));
    panel->setAutoFillBackground(true);
    return panel;
}

// The panel's font: 8 points like the classic dialog font, smaller where the platform's font is
// so wide that the longest texts would be clipped.
QFont LiveLabelFont(QFont font) {
    // Tries 8.25, 8.0, 7.75 and so on down to 5.25 points and keeps the first size at which every
    // sample text fits. If none does, the loop runs out and the 5.25-point font is returned.
    for (qreal points = 8.25; points > 5.0; points -= 0.25) {
        font.setPointSizeF(points);
        const QFontMetrics metrics(font);
        bool fits = true;
        for (const LiveLabelSpec& label : kLiveLabels) {
            const int indent = label.alignment & Qt::AlignLeft ? kTextIndent : 0;
            // At 15 twips to the pixel, logfile's 1908 twips are about 127 pixels; less 2, and
            // less the indent of 2 for a left-aligned text, about 123 remain.
            const int room = ui::TwipsToPixelsX(label.width) - 2 - indent;
            for (const char* text : label.longest) {
                // A null entry is an unused sample slot and counts as fitting. Once a text is too
                // wide, fits stays false for this size.
                fits = fits && (text == nullptr ||
                                metrics.horizontalAdvance(QString::fromUtf8(text)) <= room);
            }
        }
        if (fits) {
            break;
        }
    }
    return font;
}

// The timers are both members and children of the window. Members are destroyed before the QObject
// base deletes its children, and a destroyed timer leaves its parent's list, so none is deleted
// twice. The timer is not started here.
void InitTimer(QTimer& timer, QObject* owner, const char* name, int interval) {
    timer.setParent(owner);  // found by its name like the controls
    timer.setObjectName(QString::fromLatin1(name));
    timer.setInterval(interval);
}

}  // namespace

// Only the exact text "1" turns the dialogs off; an unset variable or a value such as "0" leaves
// them on.
bool ModalDialogsFromEnvironment() {
    return qEnvironmentVariable("VOYAGO_NO_SPLASH") != "1";
}

// The class declares printer_ before printing_, and that order, not the one written here, makes
// the printer exist when printing_ is built and outlive it.
MainWindow::MainWindow(AppContext& context, ui::DialogService& dialogs, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      dialogs_(dialogs),
      printer_(std::make_unique<ui::SystemPrinter>()),
      printing_(std::make_unique<ui::Printing>(*printer_, dialogs_)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("VOYAGO 3.0 "));
    // At 15 twips to the pixel this is 800 by 600 pixels; StartUp fits the window to the screen
    // later.
    resize(ui::TwipsToPixelsX(12000), ui::TwipsToPixelsY(9000));

    // Must run before the menu is made, because MainMenu is handed mdiArea_, which is null until
    // then.
    BuildPanels();
    menu_ = std::make_unique<MainMenu>(menuBar(), mdiArea_, this, context_.settings,
                                       context_.requests, context_.sources);

    // rectimer_ is already a constructed member here, although its name and interval are set
    // further down.
    comm_ = new nmea::Communication(context_, dialogs_, rectimer_, this, this);
    comm_->setObjectName(QStringLiteral("Comm1"));
    output_ = new nmea::NmeaOutput(context_, dialogs_, this, this);
    output_->setObjectName(QStringLiteral("nmeaoutput"));
    new FixStatusIndicator(context_, *this);
    // Refreshes the labels as soon as a source changes instead of at the next rectimer tick. The
    // subscription is held in a member so that it lasts beyond the constructor.
    sourcesFollowed_ = context_.sources.Changes().Subscribe([this] { RefreshLiveLabels(); });

    // Intervals are in milliseconds: testtimer ticks ten times a second, the others once. Only
    // rectimer starts in the constructor; timer1 waits for StartUp.
    InitTimer(timer1_, this, "Timer1", 1000);
    InitTimer(logtimer_, this, "logtimer", 1000);
    InitTimer(testtimer_, this, "testtimer", 100);
    InitTimer(rectimer_, this, "rectimer", 1000);
    connect(&timer1_, &QTimer::timeout, this, &MainWindow::OnTimer1);
    connect(&rectimer_, &QTimer::timeout, this, &MainWindow::OnRecTimer);
    rectimer_.start();

    ConnectMenu();
}

// Defined here because the header only forward-declares MainMenu, and a unique_ptr cannot delete
// an incomplete type.
MainWindow::~MainWindow() = default;

nmea::SerialInput& MainWindow::Serial() const {
    return comm_->Serial();
}

void MainWindow::BuildPanels() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(Panel("Picture2", 432, central));
    layout->addWidget(Panel("Picture1", 12, central));
    mdiArea_ = new QMdiArea(central);
    layout->addWidget(mdiArea_, 1);

    QWidget* live = Panel("Picture3", 312, central);
    QPalette grey = live->palette();
    grey.setColor(QPalette::Window, kPanelGrey);
    live->setPalette(grey);
    // The labels created below inherit the panel's font, so they draw with the very font that was
    // measured.
    live->setFont(LiveLabelFont(live->font()));
    layout->addWidget(live);

    auto* frames = new ui::SunkenFrames(live, ui::kSunkenFrameBlack);
    for (std::size_t i = 0; i < kLiveLabels.size(); ++i) {
        const LiveLabelSpec& label = kLiveLabels[i];
        liveLabels_[i] = AddLiveLabel(live, label.name, label.left, label.width, label.alignment);
        frames->Add(liveLabels_[i]);
    }
    setCentralWidget(central);
}

QLabel* MainWindow::AddLiveLabel(QWidget* panel, std::string_view name, int left, int width,
                                 Qt::Alignment alignment) {
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    label->setGeometry(ui::TwipRect(left, kLabelTop, width, kLabelHeight));
    label->setAlignment(alignment);
    if (alignment & Qt::AlignLeft) {
        label->setIndent(kTextIndent);
    }
    label->setAutoFillBackground(true);
    // Keeps a text that looks like markup, such as a file name with angle brackets, from being
    // shown as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Handlers find their actions by name in menu_, and the command groups reach the menu through this
// window, so menu_, comm_ and output_ must exist by now.
void MainWindow::ConnectMenu() {
    connect(menu_->Action(QStringLiteral("c_start")), &QAction::triggered, this, [this] {
        comm_->StartCommunication();
        // Shows the effect at once rather than up to a second later, at the next rectimer tick.
        RefreshLiveLabels();
    });
    connect(menu_->Action(QStringLiteral("c_stop")), &QAction::triggered, comm_,
            &nmea::Communication::StopCommunication);
    connect(menu_->Action(QStringLiteral("c_setup")), &QAction::triggered, this,
            &MainWindow::OpenSetup);
    connect(menu_->Action(QStringLiteral("pr_setup")), &QAction::triggered, this,
            [this] { printing_->Setup(this); });
    connect(menu_->Action(QStringLiteral("w_info")), &QAction::triggered, this,
            [this] { ShowInfo(this); });
    connect(menu_->Action(QStringLiteral("w_help")), &QAction::triggered, this,
            [this] { ui::ShowHelpContents(this, dialogs_); });
    connect(menu_.get(), &MainMenu::helpRequested, this,
            [this](int contextNumber) { ui::ShowHelpTopic(this, dialogs_, contextNumber); });
    ConnectWaypointCommands(*this, context_, dialogs_);
    ConnectExchangeCommands(*this, context_, dialogs_);
    ConnectNavCommands(*this, context_, dialogs_);
    ConnectTraceCommands(*this, context_, dialogs_);
    ConnectChartTrackFileCommands(*this, context_, dialogs_);
    track::ConnectTracksheetCommands(*menu_, context_, dialogs_);
    ConnectLogCommands(*this, context_, dialogs_);
    ConnectPicturePrintCommands(*this, context_, dialogs_);
    chart::ConnectChartCommands(*menu_, context_, dialogs_);
    ConnectNmeaCommands();
    ConnectAisCommands();
}

// The message windows, the simulator and the test-file commands; "f" and "s" of the command
// line once start-up has finished.
void MainWindow::ConnectAisCommands() {
    new ais::AisCommands(context_, *menu_);
}

void MainWindow::ConnectNmeaCommands() {
    auto* commands = new nmea::NmeaCommands(context_, dialogs_, *menu_, testtimer_, rectimer_);
    connect(commands, &nmea::NmeaCommands::liveLabelsChanged, this, &MainWindow::RefreshLiveLabels);
    // The options are read when the signal fires, not when it is connected: the constructor runs
    // before StartUp has parsed the command line.
    connect(this, &MainWindow::startUpFinished, commands,
            [this, commands] { commands->StartFromCommandLine(context_.options); });
}

// Settings are loaded before output_->Apply() acts on them, and the command line is parsed before
// the steps that read context_.options. Listeners to startUpFinished therefore find the named
// files and requested sources already dealt with.
void MainWindow::StartUp(std::string_view commandLine, const StartUpOptions& options) {
    move(0, 0);
    show();
    ui::FitWithinScreen(*this);
    LoadSettings();
    context_.ResetSharedState();
    output_->Apply();
    context_.options = ParseCommandLine(commandLine);
    if (options.modalDialogs) {
        ShowSplash(this);
    }
    // Started only after the splash has closed, because its modal loop delivers timer events and a
    // go-to request could otherwise arrive while it is up.
    timer1_.start();
    LoadCommandLineFiles();
    StartRequestedSources();
    if (context_.settings.FirstTime) {
        // This changes the flag in memory; closeEvent writes it to the settings file.
        context_.settings.FirstTime = false;
        if (options.modalDialogs) {
            ShowInfo(this);
        }
    }
    emit startUpFinished();
}

void MainWindow::LoadSettings() {
    // Zeroed first, so that a load which does not set the position leaves 0 and not an earlier
    // value.
    context_.settings.CurLat = 0.0f;
    context_.settings.CurLon = 0.0f;
    const settings::FileResult result =
        settings::LoadSettingsFile(context_.settings, settings::SettingsFilePath());
    // A failed load is reported but does not stop start-up; the menu's check marks then follow
    // whatever the settings hold.
    if (!result) {
        dialogs_.ShowMessage(this, QString::fromStdString(result.error));
    }
    menu_->SetCheckMarksFromSettings();
}

void MainWindow::LoadCommandLineFiles() {
    // Each loader reports its own errors; start-up goes on with the next step either way.
    const nav::MessageSink sink = ui::MessageSinkFor(dialogs_, this);
    const StartOptions& options = context_.options;
    if (!options.StartWaypointFile.empty()) {
        context_.waypoints.WaypointFileName = options.StartWaypointFile;
        context_.waypoints.LoadFile(options.StartWaypointFile, sink);
    }
    if (!options.StartRouteFile.empty()) {
        context_.routes.RouteFileName = options.StartRouteFile;
        context_.routes.LoadFile(options.StartRouteFile, sink);
    }
    if (!options.StartChartFile.empty()) {
        chart::LoadChartFromPath(this, context_, dialogs_, options.StartChartFile);
    }
}

void MainWindow::StartRequestedSources() {
    if (context_.options.AutoChart) {
        // Triggering the menu action runs the same handlers as a click, so this start takes the
        // same path as the user's.
        menu_->Action(QStringLiteral("ch_start"))->trigger();
    }
    if (context_.options.AutoComm) {
        comm_->StartCommunication();
        RefreshLiveLabels();
    }
    if (context_.options.AutoTrack) {
        menu_->Action(QStringLiteral("t_start"))->trigger();
    }
}

void MainWindow::RefreshLiveLabels() {
    // Widget i was made from row i in BuildPanels, so one index serves both arrays.
    for (std::size_t i = 0; i < kLiveLabels.size(); ++i) {
        liveLabels_[i]->setText(QString::fromStdString(kLiveLabels[i].text(context_.labels)));
    }
}

void MainWindow::OnRecTimer() {
    // Assembling comes first so that the labels show this tick's input; in the other order they
    // would lag a second behind.
    context_.assembler.AssembleSentences();
    RefreshLiveLabels();
}

void MainWindow::OnTimer1() {
    // The signal repeats on every tick while a destination is set, so its receiver must cope with
    // repeats, as NavCommands does by checking for an open window.
    if (context_.go.IsSet()) {
        emit gotoRequested();
    }
}

void MainWindow::OpenSetup() {
    // The QPointer becomes null when the dialog is destroyed, so a later call builds a new one.
    if (setup_) {
        setup_->raise();
        setup_->activateWindow();
        return;
    }
    setup_ = new settings::SetupDialog(context_.settings, dialogs_, this);
    // Lets the NMEA output take up newly stored settings without a restart.
    connect(setup_, &settings::SetupDialog::settingsStored, output_, &nmea::NmeaOutput::Apply);
    setup_->show();
    ui::FitWithinScreen(*setup_);
}

// The shut-down is one decision: every question comes first (the unsaved waypoints, the unsaved
// route, then each open window's own question) and nothing is cleared, stopped or closed until
// all have been answered Yes, so that a No leaves the program exactly as it was.
void MainWindow::closeEvent(QCloseEvent* event) {
    // After an agreed shut-down a further close event is accepted without asking or tearing down
    // again.
    if (shutDown_) {
        event->accept();
        return;
    }
    // Taken once, so that the windows asked are the ones closed later. An entry turns null if its
    // window is destroyed in between, which is why both loops test it.
    const QList<QPointer<ui::ChildWindow>> windows = ChildWindows();
    // The chain stops at the first No, so no further question appears after a refusal.
    if (!MayQuit(context_.waypoints.WaypointsUnsaved,
                 QStringLiteral("Waypoints are not saved, quit anyway?")) ||
        !MayQuit(context_.routes.RouteUnsaved,
                 QStringLiteral("Route is not saved, quit anyway?")) ||
        !AskChildWindows(windows) || !CloseOtherWindows()) {
        event->ignore();
        return;
    }
    context_.waypoints.WaypointsUnsaved = false;
    context_.routes.RouteUnsaved = false;
    comm_->ClosePort();
    for (const QPointer<ui::ChildWindow>& window : windows) {
        if (window) {
            window->CloseAgreed();
        }
    }
    output_->Close();  // after the windows: the go-to's last set goes out first
    // Saved after the child windows have closed, so that settings they change while closing are
    // included. A failed save is reported but does not stop the exit.
    SaveSettings();
    context_.log.Close();
    shutDown_ = true;
    timer1_.stop();
    logtimer_.stop();
    testtimer_.stop();
    rectimer_.stop();
    event->accept();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        emit activated();
    }
    // The base class must still handle the activation; the signal is only an addition to it.
    return QMainWindow::event(event);
}

bool MainWindow::MayQuit(bool unsaved, const QString& question) {
    return ui::MayDiscard(dialogs_, this, unsaved, question);
}

QList<QPointer<ui::ChildWindow>> MainWindow::ChildWindows() const {
    QList<QPointer<ui::ChildWindow>> windows;
    for (const QMdiSubWindow* frame : mdiArea_->subWindowList()) {
        // Frames holding another kind of widget are left out here and fall to CloseOtherWindows.
        if (auto* window = qobject_cast<ui::ChildWindow*>(frame->widget())) {
            windows.append(window);
        }
    }
    return windows;
}

bool MainWindow::AskChildWindows(const QList<QPointer<ui::ChildWindow>>& windows) {
    for (const QPointer<ui::ChildWindow>& window : windows) {
        if (window && !window->AskMayClose()) {
            return false;
        }
    }
    return true;
}

// The windows that cannot be asked beforehand (dialogs shown without modality over the main
// window, such as GPSsetup, and frames of other widgets) are closed last among the questions: one
// that refuses still cancels the exit before anything of the program's state has changed.
bool MainWindow::CloseOtherWindows() {
    for (QMdiSubWindow* frame : mdiArea_->subWindowList()) {
        if (qobject_cast<ui::ChildWindow*>(frame->widget()) == nullptr && frame->isVisible() &&
            !frame->close()) {
            return false;
        }
    }
    // The search returns all descendants; isWindow() keeps the top-level ones, such as the setup
    // dialog, and passes over ordinary controls and MDI frames. Hidden windows are not asked.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible() && !child->close()) {
            return false;
        }
    }
    return true;
}

void MainWindow::SaveSettings() {
    const settings::FileResult result =
        settings::SaveSettingsFile(context_.settings, settings::SettingsFilePath());
    if (!result) {
        dialogs_.ShowMessage(this, QString::fromStdString(result.error));
    }
}

}  // namespace app
