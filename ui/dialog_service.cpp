/*
 * Builds the fixed part of the user's dialogs on two virtual calls: ChooseSaveFile picks a name,
 * and ShowMessage asks or reports. The overwrite question, the discard question and the message
 * sink go through ShowMessage, so an implementation supplies just the boxes. In both questions, an
 * answer other than Yes counts as a refusal.
 */
#include "ui/dialog_service.h"

#include <QFileInfo>

#include <system_error>

namespace ui {

std::optional<QString> DialogService::SaveFile(QWidget* parent, const FileRequest& request) {
    std::optional<QString> chosen = ChooseSaveFile(parent, request);
    if (!chosen || !request.confirmOverwrite || !QFileInfo::exists(*chosen)) {
        return chosen;
    }
    const QString question = QFileInfo(*chosen).fileName() + QStringLiteral(" exists, overwrite?");
    if (ShowMessage(parent, question, Buttons::YesNo, true) != Answer::Yes) {
        return std::nullopt;
    }
    return chosen;
}

bool MayDiscard(DialogService& dialogs, QWidget* parent, bool unsaved, const QString& question) {
    // With nothing unsaved the short circuit returns true without showing a box.
    return !unsaved || dialogs.ShowMessage(parent, question, Buttons::YesNo, false) == Answer::Yes;
}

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
