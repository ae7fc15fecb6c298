/*
 * Builds the three tabs, loads their controls from one SetupEntries and gathers them into another
 * when the user confirms. The ids and captions of the option groups are themselves the stored
 * values, so Fill and Entries have to read them the same way. Confirm hands the gathered entries
 * to ConfirmSetup: a refusal goes through Box and Fail to the box at fault and leaves the dialog
 * open, while a pass overwrites the caller's settings, emits the signals, saves the file and
 * closes. The constructor builds every page before Fill, which uses the controls of all of them.
 */
#include "settings/widgets/setup_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>
#include <utility>

#include "nav/units.h"
#include "settings/port_devices.h"
#include "settings/settings_file.h"
#include "settings/setup_entries.h"
#include "settings/widgets/ais_setup_page.h"
#include "settings/widgets/comm_source_box.h"
#include "settings/widgets/output_box.h"
#include "settings/widgets/setup_boxes.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "ui/qt_text.h"

namespace settings {
namespace {

// The item's text is what Entries stores. A stored rate outside this list, such as 19200, selects
// nothing.
const QStringList kBaudRates{"110", "300", "600", "1200", "2400", "4800", "9600"};

// Per unit, in the order of nav::kDistanceUnits: the option and the two label captions. A
// dialog opening with a unit shows the grid label's opening form, a click its click form.
struct UnitOption {
    // Becomes the object name of the unit's radio button.
    const char* name;
    const char* caption;
    const char* speedLabel;
    const char* gridLabelOnClick;
    const char* gridLabelOnOpening;
};
constexpr std::array<UnitOption, 3> kUnitOptions{{
    {"nm", "Nautical", "Speed (Knots)", "Grid distance (Nm)", "Grid distance (Nm)"},
    {"sm", "Statute", "Speed (M/h)", "Grid distance (M)", "Griddistance (M)"},
    {"km", "Metric", "Speed (Km/h)", "Grid distance (Km)", "grid distance (Km)"},
}};

// Returned as typed, surrounding spaces included.
std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

QRadioButton* Option(const char* name, const char* caption) {
    auto* option = new QRadioButton(caption);
    option->setObjectName(name);
    return option;
}

// A framed group of options side by side, so that exactly one of them can be selected.
QGroupBox* OptionFrame(const QString& title, std::initializer_list<QRadioButton*> options) {
    // The row's layout makes the options children of this frame, and Qt keeps radio buttons with
    // the same parent exclusive. Parity, bits and stop bits have no button group and rely on that
    // alone.
    auto* frame = new QGroupBox(title);
    auto* row = new QHBoxLayout(frame);
    for (QRadioButton* option : options) {
        row->addWidget(option);
    }
    row->addStretch();
    return frame;
}

QLabel* Explanation(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setIndent(20);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    return label;
}

// Two blocks with an empty line between them: what each port number opens under these settings,
// then the devices the system reports right now. Only Fill calls it, so the text does not follow
// devices plugged in while the dialog is open.
QString DevicesText(const AppSettings& settings) {
    QStringList lines;
    for (int port = 1; port <= 4; ++port) {
        lines << QStringLiteral("Port %1 opens %2")
                     .arg(port)
                     .arg(QString::fromStdString(PortDevice(settings, port)));
    }
    lines << QStringLiteral("(Device1 to Device4 in section [COMM] of the settings file)");
    QStringList present;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString entry = info.systemLocation();
        // The description is optional; without one the entry is just the location.
        if (!info.description().isEmpty()) {
            entry += QStringLiteral(" (%1)").arg(info.description());
        }
        present << entry;
    }
    lines << QString();
    lines << (present.isEmpty() ? QStringLiteral("No serial devices found.")
                                : QStringLiteral("Serial devices present:"));
    lines << present;
    return lines.join('\n');
}

}  // namespace

// The settings and the dialog service are kept by reference and have to outlive the dialog.
SetupDialog::SetupDialog(AppSettings& settings, ui::DialogService& dialogs, QWidget* parent,
                         std::filesystem::path settingsFile)
    : QDialog(parent),
      settings_(settings),
      dialogs_(dialogs),
      settingsFile_(std::move(settingsFile)) {
    setObjectName("GPSsetup");
    setWindowTitle("GPS-setup");
    // Closing by either button ends in deletion, so the dialog must be created with new and no
    // pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(BuildCommunicationPage(), "Co&mmunication");
    tabs_->addTab(BuildNavigationPage(), "&Navigation");
    aisPage_ = new AisSetupPage;
    tabs_->addTab(aisPage_, "&AIS");

    auto* ok = new QPushButton("&Ok");
    ok->setObjectName("Command1");
    // Return pressed in an entry box triggers this button and so confirms the whole dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel");
    cancel->setObjectName("Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &SetupDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &SetupDialog::reject);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged. The cast gives both branches a common type, as the two pointer types do not
    // convert to each other.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        (page == 0 ? static_cast<QWidget*>(baudrate_) : vSpeed_)->setFocus(Qt::TabFocusReason);
    });
    Fill();
}

// Creates the controls without values, which Fill sets later. Widgets made without a parent get
// one when they join a layout of the page, and the page is in turn owned by the tabs.
QWidget* SetupDialog::BuildCommunicationPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    baudrate_ = new QComboBox;
    baudrate_->setObjectName("baudrate");
    auto* baudLabel = new QLabel("Baudrate");
    baudLabel->setBuddy(baudrate_);
    auto* baudRow = new QHBoxLayout;
    baudRow->addWidget(baudLabel);
    baudRow->addWidget(baudrate_);
    baudRow->addStretch();
    grid->addLayout(baudRow, 0, 0);

    parityNo_ = Option("parityno", "N");
    parityYes_ = Option("parityyes", "Y");
    grid->addWidget(OptionFrame("Parity", {parityNo_, parityYes_}), 1, 0);
    auto* parityNote = new QLabel("Parity \"Y\" opens the port with even parity.");
    parityNote->setObjectName("paritynote");
    grid->addWidget(parityNote, 2, 0, 1, 2);

    bits7_ = Option("bits7", "7");
    bits8_ = Option("bits8", "8");
    grid->addWidget(OptionFrame("Bits", {bits7_, bits8_}), 1, 1);
    stopBits1_ = Option("stopbits1", "1");
    stopBits2_ = Option("stopbits2", "2");
    grid->addWidget(OptionFrame("Stopbits", {stopBits1_, stopBits2_}), 3, 0);

    port_ = new QButtonGroup(this);
    port_->setObjectName("port");
    std::array<QRadioButton*, 4> ports{};
    for (int i = 0; i < 4; ++i) {
        QByteArray name = "port" + QByteArray::number(i + 1);
        // For i = 2 the name is "port3"; skipping its first four characters leaves the caption
        // "3", and the id is 3. Fill compares this caption with the stored port and Entries stores
        // it, so it must remain the bare number.
        ports[static_cast<size_t>(i)] = Option(name.constData(), name.constData() + 4);
        port_->addButton(ports[static_cast<size_t>(i)], i + 1);
    }
    grid->addWidget(OptionFrame("Port", {ports[0], ports[1], ports[2], ports[3]}), 3, 1);

    hand_ = new QButtonGroup(this);
    hand_->setObjectName("hand");
    std::array<QRadioButton*, 3> hands{Option("hand0", "None"), Option("hand1", "XON/XOFF"),
                                       Option("hand2", "RTS/CTS")};
    for (int i = 0; i < 3; ++i) {
        // The id is the handshake code that Fill looks up and Entries stores, so the order of the
        // captions above is fixed by the codes.
        hand_->addButton(hands[static_cast<size_t>(i)], i);
    }
    grid->addWidget(OptionFrame("Handshaking", {hands[0], hands[1], hands[2]}), 4, 0, 1, 2);

    commBuffer_ = SetupEntry("commbuffer");
    rThreshold_ = SetupEntry("rthreshold");
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel("Rbuffer"), 0, 0);
    boxes->addWidget(commBuffer_, 0, 1);
    boxes->addWidget(new QLabel("RThreshold"), 1, 0);
    boxes->addWidget(rThreshold_, 1, 1);
    boxes->setColumnStretch(2, 1);
    grid->addLayout(boxes, 5, 0, 1, 2);

    auto* decoding = new QGroupBox("Decoding");
    auto* options = new QVBoxLayout(decoding);
    nmea23_ = new QCheckBox("Accept NMEA 2.3 sentences");
    nmea23_->setObjectName("nmea23");
    checksum_ = new QCheckBox("Verify checksums");
    checksum_->setObjectName("checksum");
    skipVoid_ = new QCheckBox("Skip void fixes");
    skipVoid_->setObjectName("skipvoid");
    options->addWidget(nmea23_);
    options->addWidget(
        Explanation("For a receiver of NMEA 2.3 or later: its RMC, RMB and VTG "
                    "sentences carry extra fields and are otherwise discarded."));
    options->addWidget(checksum_);
    options->addWidget(
        Explanation("Drops sentences with a missing or wrong checksum, wanted on a "
                    "long or noisy cable; keep it off for a receiver that sends "
                    "none."));
    options->addWidget(skipVoid_);
    options->addWidget(
        Explanation("Drops fixes the receiver marks void (no satellite fix), so "
                    "that neither the position nor the track jumps to them."));
    // Spans rows 0 to 5, beside the serial options.
    grid->addWidget(decoding, 0, 2, 6, 1);

    devices_ = new QPlainTextEdit;
    devices_->setObjectName("devices");
    devices_->setReadOnly(true);
    // DevicesText gives seven lines plus one for each device found, so a longer list scrolls
    // inside the fixed height.
    devices_->setFixedHeight(devices_->fontMetrics().lineSpacing() * 9);
    auto* devicesLabel = new QLabel("Devices");
    devicesLabel->setBuddy(devices_);
    grid->addWidget(devicesLabel, 6, 0, 1, 3);
    grid->addWidget(devices_, 7, 0, 1, 3);

    commSource_ = new CommSourceBox;
    grid->addWidget(commSource_, 8, 0, 1, 3);
    output_ = new OutputBox;
    grid->addWidget(output_, 9, 0, 1, 3);
    return page;
}

QWidget* SetupDialog::BuildNavigationPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    units_ = new QButtonGroup(this);
    units_->setObjectName("units");
    std::array<QRadioButton*, 3> units{};
    for (size_t i = 0; i < kUnitOptions.size(); ++i) {
        units[i] = Option(kUnitOptions[i].name, kUnitOptions[i].caption);
        // The id is the index into kUnitOptions, and ShowUnitLabels uses it for
        // nav::kDistanceUnits as well.
        units_->addButton(units[i], static_cast<int>(i));
    }
    grid->addWidget(OptionFrame("Units", {units[0], units[1], units[2]}), 0, 0, 1, 3);
    // idClicked comes from a user's click and not from setChecked, so Fill has to call
    // ShowUnitLabels itself. A click changes the labels only; numbers already in the boxes are not
    // converted.
    connect(units_, &QButtonGroup::idClicked, this,
            [this](int unit) { ShowUnitLabels(unit, false); });

    interval_ = SetupEntry("interval");
    grid->addWidget(new QLabel("Track interval"), 1, 0);
    grid->addWidget(interval_, 1, 1);
    grid->addWidget(new QLabel("(seconds)"), 1, 2);

    testRate_ = SetupEntry("testrate");
    grid->addWidget(new QLabel("Testfile input"), 2, 0);
    grid->addWidget(testRate_, 2, 1);
    grid->addWidget(new QLabel("(times/second)"), 2, 2);

    speedLabel_ = new QLabel("Speed");
    speedLabel_->setObjectName("speedlabel");
    vSpeed_ = SetupEntry("vspeed");
    grid->addWidget(speedLabel_, 3, 0);
    grid->addWidget(vSpeed_, 3, 1);

    variation_ = SetupEntry("variation");
    varE_ = Option("var_e", "E");
    varW_ = Option("var_w", "W");
    // Besides drawing a border, the frame is the common parent that makes E and W exclusive.
    auto* hemisphere = new QFrame;
    hemisphere->setFrameShape(QFrame::StyledPanel);
    auto* hemisphereRow = new QHBoxLayout(hemisphere);
    hemisphereRow->addWidget(varE_);
    hemisphereRow->addWidget(varW_);
    grid->addWidget(new QLabel("Variation"), 4, 0);
    grid->addWidget(variation_, 4, 1);
    grid->addWidget(hemisphere, 4, 2);

    gridLabel_ = new QLabel("Grid distance");
    gridLabel_->setObjectName("gridlabel");
    gridDist_ = SetupEntry("griddist");
    grid->addWidget(gridLabel_, 5, 0);
    grid->addWidget(gridDist_, 5, 1);
    // The empty row and column take the spare space, so the boxes stay together at the top left.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

// Runs once, at the end of construction. Later changes to the settings from elsewhere do not reach
// the open dialog.
void SetupDialog::Fill() {
    const SetupEntries e = EntriesOf(settings_);
    baudrate_->addItems(kBaudRates);
    // addItems has selected the first rate by itself, so an index must be set in every case. A
    // missing or unlisted rate gives -1 and clears the selection, rather than showing 110 as if it
    // were stored.
    baudrate_->setCurrentIndex(
        kBaudRates.indexOf(ui::ToQString(e.baudrate.value_or(std::string()))));

    // Port 1 is the fallback for a stored port that matches no caption. It also guarantees a
    // checked button, which Entries dereferences.
    port_->button(1)->setChecked(true);
    for (QAbstractButton* option : port_->buttons()) {
        if (option->text() == ui::ToQString(e.port)) {
            option->setChecked(true);
        }
    }
    (e.bits7 ? bits7_ : bits8_)->setChecked(true);
    (e.parityYes ? parityYes_ : parityNo_)->setChecked(true);
    (e.stopBits1 ? stopBits1_ : stopBits2_)->setChecked(true);

    interval_->setText(ui::ToQString(e.interval));
    // A negative unit leaves all three options unchecked and the labels without a unit, as they
    // were built.
    if (e.unit >= 0) {
        units_->button(e.unit)->setChecked(true);
        ShowUnitLabels(e.unit, true);
    }
    gridDist_->setText(ui::ToQString(e.gridDist));
    testRate_->setText(ui::ToQString(e.testRate));
    commBuffer_->setText(ui::ToQString(e.commBuffer));
    rThreshold_->setText(ui::ToQString(e.rThreshold));
    // A code outside 0 to 2 has no button, so none is checked and Entries later reads -1.
    if (QAbstractButton* hand = hand_->button(e.handshake)) {
        hand->setChecked(true);
    }
    vSpeed_->setText(ui::ToQString(e.vSpeed));
    (e.variationWest ? varW_ : varE_)->setChecked(true);
    variation_->setText(ui::ToQString(e.variation));

    nmea23_->setChecked(e.acceptNmea23);
    checksum_->setChecked(e.verifyChecksum);
    skipVoid_->setChecked(e.skipVoidFixes);
    // Shows the device assignments in the settings as they are at opening.
    devices_->setPlainText(DevicesText(settings_));
    commSource_->Fill(e);
    output_->Fill(e);
    aisPage_->Fill(e);
}

// Copies the controls without judging them; the checks belong to ConfirmSetup. Each embedded box
// and the AIS page add their own entries at the end.
SetupEntries SetupDialog::Entries() const {
    SetupEntries e;
    // With no rate selected the optional stays empty, which keeps "none chosen" distinct from a
    // text.
    if (baudrate_->currentIndex() >= 0) {
        e.baudrate = baudrate_->currentText().toStdString();
    }
    e.parityYes = parityYes_->isChecked();
    e.bits7 = bits7_->isChecked();
    e.stopBits1 = stopBits1_->isChecked();
    e.port = port_->checkedButton()->text().toStdString();
    e.handshake = hand_->checkedId();
    e.commBuffer = Text(commBuffer_);
    e.rThreshold = Text(rThreshold_);
    e.acceptNmea23 = nmea23_->isChecked();
    e.verifyChecksum = checksum_->isChecked();
    e.skipVoidFixes = skipVoid_->isChecked();
    // checkedId gives -1 when no unit is chosen, the same negative value that Fill takes as no
    // unit.
    e.unit = units_->checkedId();
    e.interval = Text(interval_);
    e.testRate = Text(testRate_);
    e.vSpeed = Text(vSpeed_);
    e.variation = Text(variation_);
    e.variationWest = varW_->isChecked();
    e.gridDist = Text(gridDist_);
    commSource_->WriteTo(e);
    output_->WriteTo(e);
    aisPage_->WriteTo(e);
    return e;
}

// Finds the box for a refused entry. The AIS page is asked first and answers null for a field of
// another page, which sends the search on to this dialog's own boxes.
QLineEdit* SetupDialog::Box(SetupField field) const {
    if (QLineEdit* box = aisPage_->Box(field)) {
        return box;
    }
    switch (field) {
        case SetupField::GridDist:
            return gridDist_;
        case SetupField::TestRate:
            return testRate_;
        case SetupField::CommBuffer:
            return commBuffer_;
        case SetupField::RThreshold:
            return rThreshold_;
        case SetupField::VSpeed:
            return vSpeed_;
        // Fields without a case of their own share the variation box, so that Fail gets a box to
        // focus whatever the field.
        case SetupField::Variation:
        default:
            break;
    }
    return variation_;
}

// The unit must be 0 to 2, since it indexes both tables directly. Unit 1 shows "Griddistance (M)"
// at opening and "Grid distance (M)" after a click.
void SetupDialog::ShowUnitLabels(int unit, bool opening) {
    const UnitOption& option = kUnitOptions[static_cast<size_t>(unit)];
    speedLabel_->setText(option.speedLabel);
    gridLabel_->setText(opening ? option.gridLabelOnOpening : option.gridLabelOnClick);
    aisPage_->ShowUnit(QString::fromUtf8(nav::kDistanceUnits[static_cast<size_t>(unit)].name));
}

// The stored values are saved at once too, so that a power cut does not lose them; a failed
// save leaves them in memory, and the exit tries again.
void SetupDialog::Confirm() {
    // The result arrives as a separate settings object, so a refusal returns before anything is
    // assigned and the user can correct the entry.
    const SetupOutcome outcome = ConfirmSetup(Entries(), settings_);
    if (!outcome.ok) {
        Fail(ui::ToQString(outcome.message), Box(outcome.field));
        return;
    }
    // Copied first, because the assignment below overwrites the old unit that the comparison
    // needs.
    const std::string unitBefore = settings_.DistanceUnit;
    settings_ = outcome.settings;
    // Emitted after the assignment, so that receivers reading the settings find the new values.
    // The general signal precedes the one for a changed unit.
    emit settingsStored();
    if (settings_.DistanceUnit != unitBefore) {
        emit unitChanged();
    }
    // A failed save is reported, but the dialog still closes: the new settings are already in
    // force in memory.
    const FileResult saved = SaveSettingsFile(settings_, settingsFile_);
    if (!saved) {
        dialogs_.ShowMessage(this, ui::ToQString(saved.error), ui::Buttons::Ok, true);
    }
    accept();
}

// The message comes first; the page and the focus are set once ShowMessage returns.
void SetupDialog::Fail(const QString& message, QLineEdit* field) {
    dialogs_.ShowMessage(this, message, ui::Buttons::Ok, true);
    for (int page = 0; page < tabs_->count(); ++page) {
        // The box sits somewhere below its page, so the page is found by ancestry and no table of
        // fields and pages has to be kept.
        if (tabs_->widget(page)->isAncestorOf(field)) {
            tabs_->setCurrentIndex(page);
        }
    }
    // Has to come last: changing the page runs the currentChanged handler, which moves the focus
    // to a box of its own choice.
    field->setFocus(Qt::OtherFocusReason);
}

}  // namespace settings
