/*
 * Builds the AIS page of the setup dialog and copies its four values between the widgets and
 * SetupEntries. The texts pass through unchecked; ConfirmSetup judges them, and Box leads from the
 * field it names to the line edit to focus.
 */
#include "settings/widgets/ais_setup_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "settings/widgets/setup_boxes.h"

namespace settings {

AisSetupPage::AisSetupPage(QWidget* parent) : QWidget(parent) {
    setObjectName("ais_page");
    // The layout belongs to the page, and widgets added to it become the page's children, so Qt
    // deletes them with it.
    auto* grid = new QGridLayout(this);

    cpa_ = SetupEntry("ais_cpa");
    cpaUnit_ = new QLabel("(Nm)");
    cpaUnit_->setObjectName("ais_cpa_unit");
    grid->addWidget(new QLabel("CPA alarm"), 0, 0);
    grid->addWidget(cpa_, 0, 1);
    grid->addWidget(cpaUnit_, 0, 2);

    tcpa_ = SetupEntry("ais_tcpa");
    grid->addWidget(new QLabel("TCPA alarm"), 1, 0);
    grid->addWidget(tcpa_, 1, 1);
    grid->addWidget(new QLabel("(minutes)"), 1, 2);

    alarm_ = new QCheckBox("AIS alarm");
    alarm_->setObjectName("ais_alarm");
    grid->addWidget(alarm_, 2, 0, 1, 3);

    quietBelow_ = SetupEntry("ais_quiet");
    grid->addWidget(new QLabel("No alarm below own speed"), 3, 0);
    grid->addWidget(quietBelow_, 3, 1);
    grid->addWidget(new QLabel("(Knots, 0 = always)"), 3, 2);

    // The empty row and column take the spare space and keep the boxes together at the top left.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
}

void AisSetupPage::Fill(const SetupEntries& e) {
    cpa_->setText(QString::fromStdString(e.aisCpa));
    tcpa_->setText(QString::fromStdString(e.aisTcpa));
    alarm_->setChecked(e.aisAlarm);
    quietBelow_->setText(QString::fromStdString(e.aisQuietBelow));
}

// Sets only the AIS members and leaves the rest of `e` as it was.
void AisSetupPage::WriteTo(SetupEntries& e) const {
    e.aisCpa = cpa_->text().toStdString();
    e.aisTcpa = tcpa_->text().toStdString();
    e.aisAlarm = alarm_->isChecked();
    e.aisQuietBelow = quietBelow_->text().toStdString();
}

// Changes the label alone; the number in the CPA box is not converted.
void AisSetupPage::ShowUnit(const QString& unitName) {
    cpaUnit_->setText(QStringLiteral("(%1)").arg(unitName));
}

QLineEdit* AisSetupPage::Box(SetupField field) const {
    switch (field) {
        case SetupField::AisCpa:
            return cpa_;
        case SetupField::AisTcpa:
            return tcpa_;
        case SetupField::AisQuietBelow:
            return quietBelow_;
        default:
            // Fields without a box on this page give null, so callers must test the result.
            return nullptr;
    }
}

}  // namespace settings
