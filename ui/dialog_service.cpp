#include "ui/dialog_service.h"

#include <system_error>

namespace ui {

QString SystemErrorText(int errorNumber) {
    // The category's text is std::strerror's, in the locale's encoding.
    return QString::fromLocal8Bit(std::generic_category().message(errorNumber));
}

nav::MessageSink MessageSinkFor(DialogService& dialogs, QWidget* parent) {
    return [&dialogs, parent](std::string_view message) {
        dialogs.ShowMessage(
            parent, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
            Buttons::Ok, true);
    };
}

}  // namespace ui
