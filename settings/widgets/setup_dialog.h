#pragma once

#include <QDialog>

#include <filesystem>

#include "settings/app_settings.h"
#include "settings/settings_file.h"
#include "settings/setup_entries.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace ui {
class DialogService;
}

namespace settings {

class AisSetupPage;
class CommSourceBox;
class OutputBox;

// The setup dialog "GPS-setup" (object name `GPSsetup`): the serial-port settings on page
// "Co&mmunication", units, intervals, speed, variation and grid distance on page "&Navigation",
// the AIS alarm's limits on page "&AIS".
// It fills its controls from the settings when constructed; "&Ok" checks the entries and, when
// they pass, stores them, saves the settings file and closes; "&Cancel" closes and stores
// nothing. It never touches the
// serial port: the stored settings apply the next time communication starts. The opener shows it
// without modality and deletes it once closed (WA_DeleteOnClose is set here).
class SetupDialog : public QDialog {
    Q_OBJECT

  public:
    // `settingsFile` is where "&Ok" saves the settings.
    SetupDialog(AppSettings& settings, ui::DialogService& dialogs, QWidget* parent = nullptr,
                std::filesystem::path settingsFile = SettingsFilePath());

  signals:
    // After "&Ok" stored a distance unit other than the one the dialog opened with; windows that
    // hold shown distances or speeds convert them.
    void unitChanged();
    // After "&Ok" stored the entries.
    void settingsStored();

  private:
    QWidget* BuildCommunicationPage();
    QWidget* BuildNavigationPage();
    void Fill();
    void ShowUnitLabels(int unit, bool opening);
    SetupEntries Entries() const;
    QLineEdit* Box(SetupField field) const;
    void Confirm();
    void Fail(const QString& message, QLineEdit* field);

    AppSettings& settings_;
    ui::DialogService& dialogs_;
    std::filesystem::path settingsFile_;

    QTabWidget* tabs_ = nullptr;
    QComboBox* baudrate_ = nullptr;
    QRadioButton* parityNo_ = nullptr;
    QRadioButton* parityYes_ = nullptr;
    QRadioButton* bits7_ = nullptr;
    QRadioButton* bits8_ = nullptr;
    QRadioButton* stopBits1_ = nullptr;
    QRadioButton* stopBits2_ = nullptr;
    QButtonGroup* port_ = nullptr;  // ids 1 to 4
    QButtonGroup* hand_ = nullptr;  // ids 0 to 2, the handshake codes
    QLineEdit* commBuffer_ = nullptr;
    QLineEdit* rThreshold_ = nullptr;
    QCheckBox* nmea23_ = nullptr;
    QCheckBox* checksum_ = nullptr;
    QCheckBox* skipVoid_ = nullptr;
    QPlainTextEdit* devices_ = nullptr;
    CommSourceBox* commSource_ = nullptr;
    OutputBox* output_ = nullptr;
    AisSetupPage* aisPage_ = nullptr;

    QButtonGroup* units_ = nullptr;  // ids: the index into nav::kDistanceUnits
    QLineEdit* interval_ = nullptr;
    QLineEdit* testRate_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QLineEdit* vSpeed_ = nullptr;
    QLineEdit* variation_ = nullptr;
    QRadioButton* varE_ = nullptr;
    QRadioButton* varW_ = nullptr;
    QLabel* gridLabel_ = nullptr;
    QLineEdit* gridDist_ = nullptr;
};

}  // namespace settings
