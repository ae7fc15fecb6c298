#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "ui/dialog_service.h"

class QPushButton;
class QTextBrowser;

namespace ui {

// The folder of the help pages compiled into the program.
inline const QString kHelpPagesRoot = QStringLiteral(":/help");

// The page, with its anchor where it has one ("waypoint_files.html#save"), that describes a
// help context number of the menus; nothing for a number without a topic.
std::optional<QString> HelpTopicPage(int contextNumber);

// Every context number that has a topic, in ascending order.
std::vector<int> HelpContextNumbers();

// The program's help window: the help pages in a browser with contents, back and forward.
class HelpViewer : public QWidget {
    Q_OBJECT

  public:
    // `pagesRoot` is a resource folder (":/help") or a folder on disk.
    explicit HelpViewer(QWidget* parent, const QString& pagesRoot = kHelpPagesRoot);

    // Shows a page of the root folder: "index.html", "setup.html#decoding".
    void ShowPage(const QString& page);

    QTextBrowser* Browser() const { return browser_; }

  private:
    QString pagesRoot_;
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
};

// Show the contents page, or the topic of a context number (0, a menu item without a number,
// also shows the contents), in the help window of `parent`: an open one is reused and raised,
// otherwise a new one opens. A number without a topic, or missing pages, are reported through
// `dialogs` ("Help topic 999 is not available") and nothing opens. Returns the window shown, or
// null.
HelpViewer* ShowHelpContents(QWidget* parent, DialogService& dialogs,
                             const QString& pagesRoot = kHelpPagesRoot);
HelpViewer* ShowHelpTopic(QWidget* parent, DialogService& dialogs, int contextNumber,
                          const QString& pagesRoot = kHelpPagesRoot);

}  // namespace ui
