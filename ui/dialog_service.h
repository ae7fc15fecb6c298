#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "nav/message_sink.h"

class QPrinter;
class QWidget;

namespace ui {

// What a caller hands to the open and save dialogs.
struct FileRequest {
    QString filter;            // "Trackfiles (*.TRC)|*.TRC", masks joined by ";" inside a pattern
    QString defaultExtension;  // "TRC": appended when the typed name has no extension
    QString fileName;          // the proposed name, may be empty
    bool hideReadOnly = false;
    // The save form asks "<name> already exists, overwrite?" (Yes/No) for an existing file; No
    // counts as cancelled. Off for the callers that ask their own question.
    bool confirmOverwrite = false;
    // The initial directory is always the process's current directory.
};

enum class Buttons { Ok, YesNo, AppendOverwriteCancel };
enum class Answer { Ok, Yes, No };

// The answer to "File already exists" (caption "GPS"): the button pressed.
enum class FileExistsAnswer { Append, Overwrite, Cancel };
inline constexpr const char* kFileExistsText = "File already exists";

// The printer the print commands print on. It keeps its settings (printer, paper, orientation)
// from one job to the next; "Pri&nt setup" changes them.
class PrinterHandle {
  public:
    virtual ~PrinterHandle() = default;
    virtual QPrinter* Printer() = 0;
};

// The one way the program asks the user for a file name or shows a message box. The windows call
// it; tests install a scripted one that records every message and answers questions.
class DialogService {
  public:
    virtual ~DialogService() = default;

    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) = 0;
    // ChooseSaveFile, then the overwrite question when the request asks for it.
    std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request);

    // Sounds the system beep when `beep` is set, then shows a modal box without caption.
    virtual Answer ShowMessage(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok,
                               bool beep = true) = 0;

    // Sounds the beep, then asks "File already exists" with "&Append", "&Overwrite" and
    // "&Cancel" in a box captioned "GPS" that only these three buttons leave.
    virtual FileExistsAnswer AskFileExists(QWidget* parent) = 0;

    // The printer-setup dialog on the handle's printer: true when confirmed; cancelling keeps
    // the printer and its settings as they were.
    virtual bool PrinterSetup(QWidget* parent, PrinterHandle& printer) = 0;

    // The print dialog of one print job on the handle's printer, whose "Print to file" makes a
    // PDF file: true when the user confirmed (the printer then holds the choices), false when
    // cancelled.
    virtual bool PrintDialog(QWidget* parent, PrinterHandle& printer) = 0;

  protected:
    // The save dialog itself: the chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const FileRequest& request) = 0;
};

// The question before a command drops what memory holds unsaved ("Waypoints are not saved, quit
// anyway?", Yes and No, no beep): true when nothing is unsaved or the user answers Yes.
bool MayDiscard(DialogService& dialogs, QWidget* parent, bool unsaved, const QString& question);

// The platform's description of the last failed file operation (errno), for error boxes.
QString SystemErrorText(int errorNumber);

// A core message sink that shows every message as a user error: beep, then an OK box. The service
// and the parent must outlive the sink.
nav::MessageSink MessageSinkFor(DialogService& dialogs, QWidget* parent);

}  // namespace ui
