/*
 * Forwards start and stop to one of two inputs, serial or network, which both exist from
 * construction and belong to this object as their Qt parent. The settings are consulted at each
 * start and the choice is remembered until the stop, so a setting changed in between does not send
 * the stop to the wrong input.
 */
#include "nmea/widgets/communication.h"

#include "nmea/comm_source.h"

namespace nmea {

Communication::Communication(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                             QWidget* dialogParent, QObject* parent)
    : QObject(parent),
      settings_(context.settings),
      serial_(new SerialInput(context, dialogs, rectimer, dialogParent, this)),
      network_(new NetworkInput(context, dialogs, rectimer, dialogParent, this)) {
    serial_->setObjectName(QStringLiteral("serialinput"));
    network_->setObjectName(QStringLiteral("networkinput"));
}

CommInput& Communication::Chosen() const {
    const std::optional<CommSourceKind> kind = CommSourceKindNamed(settings_.CommSource);
    // An unknown source is the network input's to refuse, with the settings message.
    if (kind == CommSourceKind::Serial) {
        return *serial_;
    }
    return *network_;
}

bool Communication::StartCommunication() {
    running_ = &Chosen();
    return running_->StartCommunication();
}

void Communication::StopCommunication() {
    (running_ != nullptr ? *running_ : Chosen()).StopCommunication();
    // With nothing remembered, a further stop goes to the input the settings name.
    running_ = nullptr;
}

void Communication::ClosePort() {
    serial_->ClosePort();
    network_->ClosePort();
}

}  // namespace nmea
