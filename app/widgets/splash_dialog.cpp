/*
 * Shows a modal start-up window with the program's logo and a warning that has to be acknowledged.
 * The constructor builds the picture, the framed warning and the button; overriding reject leaves
 * the button's accept as the way to close it, and ShowSplash blocks its caller until that happens.
 */
#include "app/widgets/splash_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/program_logo.h"
#include "ui/twips.h"
#include "ui/window_placement.h"

namespace app {
namespace {

QFrame* Rule(const char* name, QFrame::Shape shape, QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setObjectName(QLatin1String(name));
    rule->setFrameShape(shape);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

QLabel* WarningHeading(QWidget* parent) {
    auto* heading = new QLabel(QStringLiteral("WARNING"), parent);
    heading->setObjectName(QStringLiteral("Label4"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setAutoFillBackground(true);
    // A palette is a value: the copy is changed and has to be set back on the label. The grey
    // shows only because the label fills its own background.
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    heading->setPalette(palette);
    QFont font = heading->font();
    font.setBold(true);
    // Relative to the inherited font, so a 9 point font gives a heading of 12.6 points.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);
    heading->setMinimumHeight(ui::TwipsToPixelsY(400));
    return heading;
}

}  // namespace

const QString SplashDialog::kWarningText = QStringLiteral(
    "VOYAGO is a program to help you with your navigational tasks. VOYAGO can not replace "
    "official printed charts. It is the navigators responsibility to check all calculations and "
    "to keep a dead reckoning next to this computerprogram.");

// With CustomizeWindowHint only the hints listed apply, so the title bar is requested without a
// close button.
SplashDialog::SplashDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("gpslogo"));
    setWindowTitle(QStringLiteral("Versie 3.0"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(ui::ProgramLogo(ui::TwipsToPixelsX(1440)));
    picture->setAlignment(Qt::AlignCenter);

    auto* warning = new QLabel(kWarningText, this);
    warning->setObjectName(QStringLiteral("Label3"));
    warning->setWordWrap(true);
    warning->setFixedWidth(ui::TwipsToPixelsX(4200));

    // A grid of three by three cells: the horizontal rules span all columns in rows 0 and 2, the
    // vertical ones stand in columns 0 and 2 of row 1, and the text fills the centre cell.
    auto* framed = new QGridLayout;
    framed->addWidget(Rule("Line1", QFrame::HLine, this), 0, 0, 1, 3);
    framed->addWidget(Rule("Line3", QFrame::VLine, this), 1, 0);
    auto* text = new QVBoxLayout;
    text->addWidget(WarningHeading(this));
    text->addWidget(warning);
    framed->addLayout(text, 1, 1);
    framed->addWidget(Rule("Line4", QFrame::VLine, this), 1, 2);
    framed->addWidget(Rule("Line2", QFrame::HLine, this), 2, 0, 1, 3);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    // Lets Enter acknowledge the warning from the keyboard, as Escape has no effect here.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addLayout(framed);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Holds the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// QDialog sends both Escape and a close request through reject, so doing nothing here keeps the
// dialog open in either case.
void SplashDialog::reject() {
    // Nobody starts the program without having acknowledged the warning.
}

void SplashDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; skipping them leaves the dialog where the user moved it.
    if (!event->spontaneous()) {
        ui::CentreOver(*this, ui::ClientAreaOf(parentWidget()));
    }
}

void ShowSplash(QWidget* parent) {
    SplashDialog splash(parent);
    splash.exec();
}

}  // namespace app
