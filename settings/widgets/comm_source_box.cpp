/*
 * Ties the source list, host box and port box to the commSource, netHost and netPort entries. A
 * row number of the list doubles as the index into kSources, so rows and table must keep the same
 * order. Fill sets the boxes and calls OnChosen itself; later choices reach OnChosen through the
 * list's signal. The row last handled stays in shown_, which lets OnChosen tell a port it filled
 * in from one the user typed.
 */
#include "settings/widgets/comm_source_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <string>

#include "nmea/comm_source.h"
#include "settings/widgets/setup_boxes.h"

namespace settings {

namespace {

using nmea::CommSourceKind;

struct SourceItem {
    CommSourceKind kind;
    const char* caption;
};
constexpr std::array<SourceItem, 4> kSources{{
    {CommSourceKind::Serial, "Serial port"},
    {CommSourceKind::Tcp, "TCP client"},
    {CommSourceKind::Udp, "UDP listener"},
    {CommSourceKind::Gpsd, "gpsd"},
}};

// Empty for a source that is not a network one. The index has to be a row of kSources.
QString UsualPortText(int index) {
    const CommSourceKind kind = kSources[static_cast<std::size_t>(index)].kind;
    return nmea::IsNetwork(kind) ? QString::number(nmea::UsualPort(kind)) : QString();
}

}  // namespace

CommSourceBox::CommSourceBox(QWidget* parent) : QGroupBox(QStringLiteral("Source"), parent) {
    setObjectName(QStringLiteral("commsourcebox"));
    source_ = new QComboBox;
    source_->setObjectName(QStringLiteral("commsource"));
    for (const SourceItem& item : kSources) {
        source_->addItem(QString::fromLatin1(item.caption));
    }
    host_ = SetupBox("nethost");
    port_ = PortEntry("netport");

    auto* grid = new QGridLayout(this);
    grid->addWidget(source_, 0, 0);
    auto* hostLabel = new QLabel(QStringLiteral("Host"));
    hostLabel->setBuddy(host_);
    grid->addWidget(hostLabel, 0, 1);
    grid->addWidget(host_, 0, 2);
    auto* portLabel = new QLabel(QStringLiteral("Port"));
    portLabel->setBuddy(port_);
    grid->addWidget(portLabel, 0, 3);
    grid->addWidget(port_, 0, 4);
    grid->setColumnStretch(2, 1);
    connect(source_, &QComboBox::currentIndexChanged, this, &CommSourceBox::OnChosen);
}

// An unknown source name gives an empty optional, which equals no kind, so the first row, the
// serial port, stays chosen.
void CommSourceBox::Fill(const SetupEntries& entries) {
    const std::optional<CommSourceKind> kind = nmea::CommSourceKindNamed(entries.commSource);
    int index = 0;
    for (std::size_t i = 0; i < kSources.size(); ++i) {
        if (kind == kSources[i].kind) {
            index = static_cast<int>(i);
        }
    }
    host_->setText(QString::fromStdString(entries.netHost));
    // Set before OnChosen runs: compared with an older row, a stored port equal to that row's
    // usual port would be replaced.
    shown_ = index;
    port_->setText(entries.netPort.empty() ? UsualPortText(index)
                                           : QString::fromStdString(entries.netPort));
    // Without the blocker a changed row would run OnChosen twice; an unchanged row emits no
    // signal, hence the direct call.
    const QSignalBlocker quiet(source_);
    source_->setCurrentIndex(index);
    OnChosen(index);
}

void CommSourceBox::OnChosen(int index) {
    const CommSourceKind kind = kSources[static_cast<std::size_t>(index)].kind;
    host_->setEnabled(kind == CommSourceKind::Tcp || kind == CommSourceKind::Gpsd);
    port_->setEnabled(nmea::IsNetwork(kind));
    const QString typed = port_->text().trimmed();
    // A typed 5000 survives a change of source, while an empty box or the previous source's usual
    // port gives way to the new usual port.
    if (typed.isEmpty() || typed == UsualPortText(shown_)) {
        port_->setText(UsualPortText(index));
    }
    shown_ = index;
}

void CommSourceBox::WriteTo(SetupEntries& entries) const {
    // An empty selection is -1 and counts as the first row.
    const int index = std::max(0, source_->currentIndex());
    entries.commSource =
        std::string(nmea::CommSourceName(kSources[static_cast<std::size_t>(index)].kind));
    entries.netHost = host_->text().trimmed().toStdString();
    const QString typed = port_->text().trimmed();
    // The usual port is stored as none, so that it follows the source chosen later.
    entries.netPort = typed == UsualPortText(index) ? std::string() : typed.toStdString();
}

}  // namespace settings
