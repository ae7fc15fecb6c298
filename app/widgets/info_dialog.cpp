/*
 * Builds a small fixed-size modal window and closes it on its button or on a full click on its
 * background. The press handler remembers where the click began, and the release handler decides
 * whether it counts. ShowInfo runs the dialog on the stack, so it is gone when the call returns.
 */
#include "app/widgets/info_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/program_logo.h"
#include "ui/twips.h"
#include "ui/window_placement.h"

namespace app {

// CustomizeWindowHint with only the title hint leaves the title bar without a system menu or close
// button.
InfoDialog::InfoDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("gpsinfo"));
    setWindowTitle(QStringLiteral("GPS-Info"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    // 720 twips is half an inch, as an inch has 1440.
    icon->setPixmap(ui::ProgramLogo(ui::TwipsToPixelsX(720)));

    auto* title = new QLabel(QStringLiteral("VOYAGO 3.0"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 2.2);
    title->setFont(font);

    auto* about = new QLabel(QStringLiteral("Navigation for small vessels.\n"
                                            "Press F1 on a menu item for its help."),
                             this);
    about->setObjectName(QStringLiteral("Label2"));

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* heading = new QHBoxLayout;
    heading->addWidget(icon);
    heading->addSpacing(ui::TwipsToPixelsX(240));
    heading->addWidget(title);
    heading->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ui::TwipsToPixelsX(360), ui::TwipsToPixelsY(360),
                               ui::TwipsToPixelsX(360), ui::TwipsToPixelsY(240));
    layout->addLayout(heading);
    layout->addSpacing(ui::TwipsToPixelsY(120));
    layout->addWidget(about);
    layout->addSpacing(ui::TwipsToPixelsY(240));
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Ties the window to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void InfoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring the window.
    // Skipping them keeps the window where the user has moved it.
    if (!event->spontaneous()) {
        ui::CentreOver(*this, ui::ClientAreaOf(parentWidget()));
    }
}

// A click is a press and a release on the background itself; labels pass their clicks up to
// the window, so the child under the pointer tells them apart.
void InfoDialog::mousePressEvent(QMouseEvent* event) {
    pressedOnBackground_ =
        event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr;
    QDialog::mousePressEvent(event);
}

void InfoDialog::mouseReleaseEvent(QMouseEvent* event) {
    // Both ends of the click must be on the background: a press on the icon released beside it
    // does not close the window. The rect test is needed because childAt also returns null outside
    // the window, where a dragged pointer may be released.
    const bool click = pressedOnBackground_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint()) &&
                       childAt(event->position().toPoint()) == nullptr;
    // Cleared on each release, whatever its outcome, so that an old press cannot pair with a later
    // release.
    pressedOnBackground_ = false;
    QDialog::mouseReleaseEvent(event);
    if (click) {
        accept();
    }
}

void ShowInfo(QWidget* parent) {
    InfoDialog info(parent);
    info.exec();
}

}  // namespace app
