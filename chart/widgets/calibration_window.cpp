/*
 * Lets the user tie two points of a chart picture to known positions and write the result as a
 * chart file. BuildControls wires the picture's signals: moves and presses keep the pointer, and a
 * left release writes it to the mark labels of the position chosen by the option buttons and draws
 * its cross. The labels and boxes themselves hold what was entered, and Form gathers them for
 * CheckSaveChart when saving. Loading another picture clears the entries. Saving updates the
 * shared chart record only after the file is written, while closing clears the record's bitmap
 * path.
 */
#include "chart/widgets/calibration_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

#include "chart/chart_record.h"
#include "nav/widgets/position_group.h"
#include "ui/busy_cursor.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "ui/picture_files.h"
#include "ui/twips.h"
#include "waypoints/waypoint_store.h"
#include "waypoints/widgets/file_commands.h"
#include "waypoints/widgets/named_controls.h"

namespace chart {
namespace {

const QString kNoChardLoaded = QStringLiteral("No chard loaded");

// Half the size of a mark's cross, shown pixels.
constexpr double kCrossArm = 10.0;
constexpr int kCrossWidth = 2;
// Painted exclusive-or, so these show as red (first mark) and blue (second) on the white and
// pale colours of chart paper.
const std::array<QColor, 2> kCrossColours{QColor(0, 255, 255), QColor(255, 255, 0)};

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

QLabel* MarkLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("8888888")) + 6);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A mark label as a number: an empty label, or one that holds no number, counts as 0.
float MarkNumber(const QLabel* label) {
    // Reads a decimal point whatever the system's language, just as TwipsText writes it, so a mark
    // survives the way through its label.
    bool ok = false;
    const float value = label->text().toFloat(&ok);
    return ok ? value : 0.0f;
}

QString TwipsText(double twips) {
    // Ten significant digits, with trailing zeros dropped: 1500 shows as 1500 and 1507.5 as
    // 1507.5.
    return QString::number(twips, 'g', 10);
}

}  // namespace

CalibrationWindow::CalibrationWindow(const CalibrationWindowState& state,
                                     ui::DialogService& dialogs, QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpscalib"), QStringLiteral("GPS-calibrate"), parent),
      state_(state),
      dialogs_(dialogs) {
    BuildControls();
    for (QComboBox* list : wplists_) {
        nav::FillWaypointList(list, state_.waypoints);
    }
    ui::FollowChanges(this, state_.waypoints.Changes(), [this] {
        for (QComboBox* list : wplists_) {
            nav::RefillWaypointList(list, state_.waypoints);
        }
    });
    resize(ui::TwipsToPixelsX(11000), ui::TwipsToPixelsY(7800));
}

// Destroying the unique_ptr members needs the complete nav::PositionGroup, so its header has to be
// included above.
CalibrationWindow::~CalibrationWindow() = default;

void CalibrationWindow::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    pic1_ = new ui::PictureView(this);
    pic1_->setObjectName(QStringLiteral("pic1"));
    pic1_->viewport()->setObjectName(QStringLiteral("chart"));
    pic1_->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    pic1_->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    pic1_->SetTwipMetrics(ui::TwipMetrics::Screen());
    // Mouse events arrive at the viewport, not at the view around it, so that is where eventFilter
    // has to listen.
    pic1_->viewport()->installEventFilter(this);
    layout->addWidget(pic1_, 1);

    auto* side = new QVBoxLayout;
    load_ = waypoints::NamedButton(this, "load", QStringLiteral("&Load Bitmap"));
    side->addWidget(load_);
    // The panels create pos1_ and pos2_, and the projection frame creates mercator_, so these
    // calls must come before the button group and the default choices further down.
    side->addWidget(BuildPositionPanel(1));
    side->addWidget(BuildPositionPanel(2));
    side->addWidget(BuildProjectionFrame());
    side->addWidget(new QLabel(QStringLiteral("Description"), this));
    desc_ = new QLineEdit(this);
    desc_->setObjectName(QStringLiteral("desc"));
    desc_->setMaxLength(static_cast<int>(kDescriptionLength));
    side->addWidget(desc_);
    save_ = waypoints::NamedButton(this, "save", QStringLiteral("&Save Chart"));
    side->addWidget(save_);
    side->addStretch();
    layout->addLayout(side);

    // The two options sit in panels of their own, so they are made one choice explicitly.
    auto* which = new QButtonGroup(this);
    which->addButton(pos1_);
    which->addButton(pos2_);
    pos1_->setChecked(true);
    mercator_->setChecked(true);
    connect(load_, &QPushButton::clicked, this, &CalibrationWindow::LoadBitmapCommand);
    connect(save_, &QPushButton::clicked, this, &CalibrationWindow::SaveChartCommand);
    // The release handler drops its own point and uses this one, so each move reported before the
    // release shifts the mark.
    connect(pic1_, &ui::PictureView::moved, this,
            [this](const ui::PicturePoint& at) { pointer_ = at.twips; });
    connect(pic1_, &ui::PictureView::pressed, this,
            [this](const ui::PicturePoint& at, Qt::MouseButton button) {
                OnPicturePressed(at, button);
            });
    // The second click of a quick pair comes as a double click: it marks all the same.
    connect(pic1_, &ui::PictureView::doubleClicked, this,
            [this](const ui::PicturePoint& at, Qt::MouseButton button) {
                OnPicturePressed(at, button);
            });
    connect(pic1_, &ui::PictureView::released, this,
            [this](const ui::PicturePoint&, Qt::MouseButton button) { OnPictureReleased(button); });
}

// One position: its option button, the six boxes, the waypoint list and the mark labels.
QWidget* CalibrationWindow::BuildPositionPanel(int number) {
    const int i = number - 1;
    const QString suffix = QString::number(number);
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    QRadioButton* option =
        Option(this, number == 1 ? "pos1" : "pos2",
               number == 1 ? QStringLiteral("First position") : QStringLiteral("Second position"));
    (number == 1 ? pos1_ : pos2_) = option;
    grid->addWidget(option, 0, 0, 1, 6);
    // Starts at row 1, under the option; rows 1 and 2 are left to it, as the list goes in row 3
    // and the mark labels in row 4.
    positions_[i] = std::make_unique<nav::PositionGroup>(panel, grid, 1, suffix,
                                                         QStringLiteral("Latitude ") + suffix,
                                                         QStringLiteral("Longitude ") + suffix);
    wplists_[i] = new QComboBox(panel);
    wplists_[i]->setObjectName(QStringLiteral("wplist") + suffix);
    wplists_[i]->setMinimumContentsLength(25);
    grid->addWidget(wplists_[i], 3, 0, 1, 6);
    // The activated signal comes only from a choice by the user, so emptying the selection in
    // ClearEntries or refilling the list does not write to the boxes.
    connect(wplists_[i], &QComboBox::activated, this, [this, i](int index) {
        positions_[i]->ShowListedWaypoint(wplists_[i], index, state_.waypoints);
    });

    auto* marks = new QHBoxLayout;
    xLabels_[i] = MarkLabel(panel, QStringLiteral("x") + suffix);
    yLabels_[i] = MarkLabel(panel, QStringLiteral("y") + suffix);
    marks->addWidget(new QLabel(QStringLiteral("x"), panel));
    marks->addWidget(xLabels_[i]);
    marks->addWidget(new QLabel(QStringLiteral("y"), panel));
    marks->addWidget(yLabels_[i]);
    marks->addStretch();
    grid->addLayout(marks, 4, 0, 1, 6);
    return panel;
}

QWidget* CalibrationWindow::BuildProjectionFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Projection"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame);
    // Radio buttons with the same parent exclude each other, so these two need no button group.
    linear_ = Option(frame, "linear", QStringLiteral("Linear"));
    mercator_ = Option(frame, "mercator", QStringLiteral("Mercator"));
    options->addWidget(linear_);
    options->addWidget(mercator_);
    return frame;
}

// The picture wants all the room there is: inside the main window the frame takes its whole
// client area.
void CalibrationWindow::OnOpened() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame != nullptr && frame->mdiArea() != nullptr) {
        frame->setGeometry(frame->mdiArea()->viewport()->rect());
    }
}

// A picture that cannot be read leaves the window as it was: the picture, its path and every
// entry stay, so that Save Chart never takes a path whose picture failed to load.
void CalibrationWindow::LoadBitmapCommand() {
    const std::optional<QString> chosen = dialogs_.OpenFile(this, ui::ChartPictureRequest());
    if (!chosen) {
        return;
    }
    ui::LoadedPicture loaded;
    {
        // The block ends the busy cursor before an error message is shown.
        ui::BusyCursor busy;
        loaded = ui::LoadPicture(*chosen, {}, ui::AskBeforeLargePicture(this, dialogs_));
    }
    if (loaded.status == ui::PictureLoadStatus::Declined) {
        return;
    }
    if (loaded.status != ui::PictureLoadStatus::Loaded) {
        dialogs_.ShowMessage(this, loaded.message);
        return;
    }
    ShowPicture(loaded.image, *chosen);
}

void CalibrationWindow::ShowPicture(const QImage& picture, const QString& path) {
    // Path and picture change together, because the mouse handlers take an empty path to mean that
    // no picture is loaded.
    picturePath_ = path;
    pic1_->SetPicture(picture);
    // Ids of zero make the next marks add figures of their own instead of replacing ones from the
    // former picture.
    crosses_ = {};
    // The old marks and positions describe points of the former picture, so they go as well.
    ClearEntries();
}

void CalibrationWindow::ClearEntries() {
    for (int i = 0; i < 2; ++i) {
        wplists_[i]->setCurrentIndex(-1);
        xLabels_[i]->clear();
        yLabels_[i]->clear();
        positions_[i]->SetBoxes({});
    }
    desc_->clear();
}

void CalibrationWindow::OnPicturePressed(const ui::PicturePoint& at, Qt::MouseButton button) {
    // A press sets the pointer too, so a click with no move before it marks the point that was
    // pressed.
    pointer_ = at.twips;
    // A press with another button takes the flag back: left down, right down, left up marks
    // nothing.
    clickOnPicture_ = button == Qt::LeftButton;
}

// A click marks where the pointer was last seen over the picture.
void CalibrationWindow::OnPictureReleased(Qt::MouseButton button) {
    // A left release counts only after a left press on the picture, so a drag begun elsewhere and
    // ended here marks nothing.
    if (button != Qt::LeftButton || !clickOnPicture_ || picturePath_.isEmpty()) {
        return;
    }
    clickOnPicture_ = false;
    SetMark(pos1_->isChecked() ? 0 : 1, pointer_);
}

void CalibrationWindow::SetMark(int index, QPointF twips) {
    xLabels_[index]->setText(TwipsText(twips.x()));
    yLabels_[index]->setText(TwipsText(twips.y()));
    ShowMarkCross(index, twips);
}

void CalibrationWindow::ShowMarkCross(int index, QPointF twips) {
    // Converted before the arms are added, because those are measured in shown pixels: the cross
    // is 20 pixels across whatever the number of twips per pixel.
    const QPointF at = pic1_->ShownFromTwips(twips);
    const std::array<ui::OverlayFigure, 2> figures{
        ui::OverlayFigure::Line(at - QPointF(kCrossArm, 0), at + QPointF(kCrossArm, 0),
                                kCrossColours[index]),
        ui::OverlayFigure::Line(at - QPointF(0, kCrossArm), at + QPointF(0, kCrossArm),
                                kCrossColours[index])};
    for (std::size_t arm = 0; arm < figures.size(); ++arm) {
        ui::OverlayFigure figure = figures[arm];
        figure.width = kCrossWidth;
        ui::FigureId& id = crosses_[index][arm];
        // Zero means this arm has not been drawn since the picture was shown. When replacing
        // fails, the arm is added afresh, and the reference puts its new id into crosses_ for the
        // next mark to replace.
        if (id == 0 || !pic1_->ReplaceFigure(id, figure)) {
            id = pic1_->AddFigure(figure);
        }
    }
}

// Without a picture the view holds a stand-in, so clicks are caught before it.
bool CalibrationWindow::eventFilter(QObject* watched, QEvent* event) {
    // The release is caught, not the press; returning true keeps it from the view, and every other
    // event goes on to the base class.
    if (watched == pic1_->viewport() && picturePath_.isEmpty() &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        dialogs_.ShowMessage(this, kNoChardLoaded);
        return true;
    }
    return ui::ChildWindow::eventFilter(watched, event);
}

CalibrationForm CalibrationWindow::Form() const {
    CalibrationForm form;
    form.description = desc_->text().toStdString();
    form.picturePath = picturePath_.toStdString();
    // A mark not yet set comes out as (0, 0), because its labels are empty.
    form.mark1 = {MarkNumber(xLabels_[0]), MarkNumber(yLabels_[0])};
    form.mark2 = {MarkNumber(xLabels_[1]), MarkNumber(yLabels_[1])};
    form.boxes1 = positions_[0]->Boxes();
    form.boxes2 = positions_[1]->Boxes();
    form.linear = linear_->isChecked();
    // The marks are in twips, so the size of a pixel goes with them.
    form.twipsPerPixelX = static_cast<float>(pic1_->Metrics().TwipsPerPixelX());
    form.twipsPerPixelY = static_cast<float>(pic1_->Metrics().TwipsPerPixelY());
    return form;
}

// The shared chart record takes the calibration only once its file is written: a cancelled
// dialog or a failed write leaves the current chart as it was.
void CalibrationWindow::SaveChartCommand() {
    const nav::MessageSink sink = ui::MessageSinkFor(dialogs_, this);
    CalibrationForm form = Form();
    const MarksResult result = CheckSaveChart(form, sink);
    // The boxes go back before the result is looked at, so what the check left in them shows even
    // when saving stops here.
    positions_[0]->SetBoxes(form.boxes1);
    positions_[1]->SetBoxes(form.boxes2);
    if (!result.ok()) {
        nav::Report(sink, result.message);
        return;
    }
    // Asked only once the check has passed; any answer but Yes stops the save and leaves the
    // window open.
    if (result.question &&
        dialogs_.ShowMessage(
            this, QString::fromUtf8(kNotConsistentQuestion.data(), kNotConsistentQuestion.size()),
            ui::Buttons::YesNo, true) != ui::Answer::Yes) {
        return;
    }
    const ui::FileRequest request{QStringLiteral("Charts (*.CHT)|*.CHT"), QStringLiteral("CHT"),
                                  QString::fromStdString(ProposedChartName(form.picturePath)),
                                  false};
    const std::optional<QString> chosen = dialogs_.SaveFile(this, request);
    if (!chosen) {
        return;
    }
    // A returned error means the write failed; the window stays open with its entries, so saving
    // can be tried again.
    if (const auto error = WriteChartFile(waypoints::FilePath(*chosen), result.record)) {
        nav::Report(sink, error->Text);
        return;
    }
    // Taken from the check's result, the same record that went to the file, so the two agree.
    state_.chart.Record = result.record;
    CloseWindow();
}

// A chart must be loaded from its chart file before the chart window starts again.
void CalibrationWindow::OnClosing() {
    // Only the path goes; a calibration just saved stays in the record, without its picture.
    state_.chart.Record.BitmapPath.clear();
}

}  // namespace chart
