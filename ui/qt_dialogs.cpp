/*
 * Puts the program's questions to the user as modal Qt dialogs and turns the outcome into plain
 * answers for the callers. Opening and saving share one routine and differ only in the accept
 * mode; no chosen file comes back as an empty optional. The printer dialogs work on the QPrinter
 * that the handle supplies, which SystemPrinter makes on first use and then keeps.
 */
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "ui/file_names.h"

namespace ui {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileRequest& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog everywhere: a platform open dialog may refuse a name that does not exist
    // yet, and its masks may match in one case only. The descriptions already name their masks;
    // the case-blind masks would only clutter them.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    dialog.setDirectory(QDir::currentPath());
    const QStringList nameFilters = QtNameFilters(request.filter);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    // Qt's dialog has no read-only check box, so request.hideReadOnly needs nothing here.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    // The extension is settled after the dialog has closed, so the result can differ from the name
    // the user picked. A caller that asks about overwriting has to test the returned name.
    return WithDefaultExtension(chosen, request.defaultExtension);
}

}  // namespace

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, const FileRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::ChooseSaveFile(QWidget* parent, const FileRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

Answer QtDialogs::ShowMessage(QWidget* parent, const QString& text, Buttons buttons, bool beep) {
    if (beep) {
        QApplication::beep();
    }
    // Any value but YesNo gets a single OK button. The append, overwrite or cancel choice has its
    // own box in AskFileExists.
    const bool question = buttons == Buttons::YesNo;
    // An empty title leaves the platform's default, the application's name.
    QMessageBox box(QMessageBox::NoIcon, QString(), text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("message_box"));
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    if (question) {
        // Escape or closing the box counts as No, so dismissing a question does not agree to it,
        // while Enter takes the default, Yes.
        box.setEscapeButton(QMessageBox::No);
    }
    const int pressed = box.exec();
    // A box with only an OK button gives Ok however it was closed.
    if (!question) {
        return Answer::Ok;
    }
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

FileExistsAnswer QtDialogs::AskFileExists(QWidget* parent) {
    QApplication::beep();
    QMessageBox box(QMessageBox::Question, QStringLiteral("GPS"),
                    QString::fromLatin1(kFileExistsText), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("gpsmlog"));
    QPushButton* append = box.addButton(QStringLiteral("&Append"), QMessageBox::AcceptRole);
    QPushButton* overwrite =
        box.addButton(QStringLiteral("&Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so a stray Enter or Escape leaves the
    // existing file alone.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // The buttons are custom ones, for which exec() returns no standard button value, so the
    // clicked button itself is compared.
    if (box.clickedButton() == append) {
        return FileExistsAnswer::Append;
    }
    if (box.clickedButton() == overwrite) {
        return FileExistsAnswer::Overwrite;
    }
    return FileExistsAnswer::Cancel;
}

bool QtDialogs::PrinterSetup(QWidget* parent, PrinterHandle& printer) {
    // The dialog writes its choices into the printer only when it is accepted.
    QPrintDialog dialog(printer.Printer(), parent);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::PrintDialog(QWidget* parent, PrinterHandle& printer) {
    QPrintDialog dialog(printer.Printer(), parent);
    dialog.setObjectName(QStringLiteral("print_dialog"));
    // Printing relies on this choice where no printer is installed, as it is then the way to get a
    // PDF.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

// Both are defined here, where QPrinter is a complete type, because the unique_ptr needs that to
// delete it.
SystemPrinter::SystemPrinter() = default;
SystemPrinter::~SystemPrinter() = default;

QPrinter* SystemPrinter::Printer() {
    if (!printer_) {
        // Made once and kept, so settings confirmed in one dialog still hold for later jobs. The
        // caller gets a plain pointer and must not delete it.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return printer_.get();
}

}  // namespace ui
