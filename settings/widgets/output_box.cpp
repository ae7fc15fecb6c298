/*
 * Ties the output frame's controls to the output entries, with the target list's row number
 * serving as the index into kKinds. Fill loads every control and then calls OnChosen, which
 * enables just the boxes the chosen target uses. WriteTo reads all controls, disabled ones
 * included, so the details of a target not in use survive a round trip through the dialog.
 */
#include "settings/widgets/output_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPortInfo>

#include <array>
#include <string>

#include "nmea/output_target.h"
#include "settings/widgets/setup_boxes.h"

namespace settings {

namespace {

using nmea::OutputKind;

struct KindItem {
    OutputKind kind;
    const char* caption;
};
constexpr std::array<KindItem, 4> kKinds{{
    {OutputKind::None, "None"},
    {OutputKind::Serial, "Serial port"},
    {OutputKind::Tcp, "TCP server"},
    {OutputKind::Udp, "UDP"},
}};

const QStringList kBaudRates{"4800", "9600", "19200", "38400", "57600", "115200"};

QString UsualPort() {
    return QString::number(nmea::kUsualOutputPort);
}

QLabel* Caption(const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromLatin1(text));
    label->setBuddy(buddy);
    return label;
}

// Selects the item of that text, adding it when the list does not hold it.
void Choose(QComboBox* list, const QString& text) {
    // A rate of 2400 is not among the six listed: findText gives -1, the text is appended and the
    // index becomes 7 - 1 = 6. A listed rate such as 9600 is just selected, at index 1.
    int index = list->findText(text);
    if (index < 0) {
        list->addItem(text);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

}  // namespace

OutputBox::OutputBox(QWidget* parent) : QGroupBox(QStringLiteral("Output"), parent) {
    setObjectName(QStringLiteral("outputbox"));
    to_ = new QComboBox;
    to_->setObjectName(QStringLiteral("outputto"));
    for (const KindItem& item : kKinds) {
        to_->addItem(QString::fromLatin1(item.caption));
    }
    device_ = new QComboBox;
    device_->setObjectName(QStringLiteral("outputdevice"));
    // Editable, so that a device absent at the moment, or one the system does not report, can
    // still be named.
    device_->setEditable(true);
    device_->setToolTip(
        QStringLiteral("A port number 1 to 4 (the devices listed above) or a device"));
    device_->addItems({"1", "2", "3", "4"});
    // Read once, when the box is built; a device plugged in later is not in the list but can be
    // typed.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        device_->addItem(info.systemLocation());
    }
    baudrate_ = new QComboBox;
    baudrate_->setObjectName(QStringLiteral("outputbaud"));
    baudrate_->addItems(kBaudRates);
    host_ = SetupBox("outputhost");
    port_ = PortEntry("outputport");
    autopilot_ = new QCheckBox(QStringLiteral("Autopilot sentences"));
    autopilot_->setObjectName(QStringLiteral("autopilot"));
    repeat_ = new QCheckBox(QStringLiteral("Repeat input"));
    repeat_->setObjectName(QStringLiteral("repeatinput"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(to_, 0, 0);
    grid->addWidget(Caption("Device", device_), 0, 1);
    grid->addWidget(device_, 0, 2);
    grid->addWidget(Caption("Baudrate", baudrate_), 0, 3);
    grid->addWidget(baudrate_, 0, 4);
    grid->addWidget(Caption("Host", host_), 1, 1);
    grid->addWidget(host_, 1, 2);
    grid->addWidget(Caption("Port", port_), 1, 3);
    grid->addWidget(port_, 1, 4);
    grid->addWidget(autopilot_, 2, 0, 1, 2);
    grid->addWidget(repeat_, 2, 2, 1, 3);
    autopilot_->setToolTip(
        QStringLiteral("RMB, APB and XTE once a second while \"Go to waypoint\" steers"));
    repeat_->setToolTip(QStringLiteral("Every sentence received, unchanged, AIS included"));
    auto* note =
        new QLabel(QStringLiteral("The TCP server listens on all interfaces of the "
                                  "boat's network."));
    note->setObjectName(QStringLiteral("outputnote"));
    grid->addWidget(note, 3, 0, 1, 5);
    // Column 2, with the device and host boxes, takes the extra width.
    grid->setColumnStretch(2, 1);
    connect(to_, &QComboBox::currentIndexChanged, this, &OutputBox::OnChosen);
}

void OutputBox::Fill(const SetupEntries& entries) {
    // A target name that is not known matches no kind and leaves row 0, "None", so no output is
    // chosen by accident.
    const std::optional<OutputKind> kind = nmea::OutputKindNamed(entries.outputTo);
    int index = 0;
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (kind == kKinds[i].kind) {
            index = static_cast<int>(i);
        }
    }
    // An editable list takes a text without a matching item, so the stored device needs no entry
    // of its own.
    device_->setCurrentText(QString::fromStdString(entries.outputDevice));
    // This list is not editable and would ignore a text it lacks; Choose adds the stored rate
    // first, so that confirming the dialog does not change it.
    Choose(baudrate_, QString::fromStdString(entries.outputBaudrate));
    host_->setText(QString::fromStdString(entries.outputHost));
    port_->setText(entries.outputPort.empty() ? UsualPort()
                                              : QString::fromStdString(entries.outputPort));
    autopilot_->setChecked(entries.outputAutopilot);
    repeat_->setChecked(entries.outputRepeat);
    // Blocks the list's signal so that OnChosen runs once, by the call below, even when the row
    // stays the same.
    const QSignalBlocker quiet(to_);
    to_->setCurrentIndex(index);
    OnChosen(index);
}

void OutputBox::OnChosen(int index) {
    // The list reports -1 when nothing is selected; that is treated as "None" and disables all the
    // other controls.
    const OutputKind kind = kKinds[static_cast<std::size_t>(std::max(0, index))].kind;
    device_->setEnabled(kind == OutputKind::Serial);
    baudrate_->setEnabled(kind == OutputKind::Serial);
    host_->setEnabled(kind == OutputKind::Udp);
    port_->setEnabled(kind == OutputKind::Tcp || kind == OutputKind::Udp);
    // What is sent applies to each kind of target, so these two depend only on there being one.
    autopilot_->setEnabled(kind != OutputKind::None);
    repeat_->setEnabled(kind != OutputKind::None);
}

void OutputBox::WriteTo(SetupEntries& entries) const {
    const int index = std::max(0, to_->currentIndex());
    entries.outputTo =
        std::string(nmea::OutputKindName(kKinds[static_cast<std::size_t>(index)].kind));
    entries.outputDevice = device_->currentText().trimmed().toStdString();
    entries.outputBaudrate = baudrate_->currentText().toStdString();
    entries.outputHost = host_->text().trimmed().toStdString();
    const QString typed = port_->text().trimmed();
    // Compared after trimming: the usual port with a space behind it is stored as none, another
    // number as typed. An emptied box is stored as none too, and the next Fill shows the usual
    // port again.
    entries.outputPort = typed == UsualPort() ? std::string() : typed.toStdString();
    entries.outputAutopilot = autopilot_->isChecked();
    entries.outputRepeat = repeat_->isChecked();
}

}  // namespace settings
