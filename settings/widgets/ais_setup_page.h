#pragma once

#include <QWidget>

#include "settings/setup_entries.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace settings {

// The setup dialog's page "&AIS": the limits that make a target dangerous ("CPA alarm" in the
// distance unit, "TCPA alarm" in minutes), whether it sounds the alarm ("AIS alarm") and the own
// speed below which it stays quiet ("No alarm below own speed", knots).
class AisSetupPage : public QWidget {
    Q_OBJECT

  public:
    explicit AisSetupPage(QWidget* parent = nullptr);

    void Fill(const SetupEntries& entries);
    void WriteTo(SetupEntries& entries) const;
    // The CPA box's unit label: the name of the chosen distance unit.
    void ShowUnit(const QString& unitName);
    // The box a check of the page names, or null for a check of another page.
    QLineEdit* Box(SetupField field) const;

  private:
    QLineEdit* cpa_ = nullptr;
    QLabel* cpaUnit_ = nullptr;
    QLineEdit* tcpa_ = nullptr;
    QCheckBox* alarm_ = nullptr;
    QLineEdit* quietBelow_ = nullptr;
};

}  // namespace settings
