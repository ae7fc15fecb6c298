#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

#include "nmea/nav_state.h"
#include "ui/child_window.h"

class QLineEdit;

namespace nmea {

struct ValueWindowLayout;  // a window's name, caption and rows

// The five value windows of the NMEA menu, one per sentence type: "GPS-RMC" (gpsloc),
// "GPS-RMB" (gpsdest), "GPS-RMA" (gpsrma), "GPS-GGA" (gpsgga) and "GPS-VTG" (gpsvtg). Each is a
// column of captions beside text boxes that show the values last decoded and the sentence
// counters, rewritten every second by Timer1 while the window is open.
class ValueWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    // The window names, in menu order.
    static QStringList Names();
    static bool IsValueWindow(const QString& name);

    // `name` is one of Names(). The state and the counters must outlive the window.
    ValueWindow(const QString& name, const NavState& state, const SentenceCounters& counters,
                QWidget* parent = nullptr);

    // Writes every row's value into its box (Timer1's tick).
    void Refresh();

  protected:
    void OnOpened() override;
    void OnClosing() override;

  private:
    const NavState& state_;
    const SentenceCounters& counters_;
    const ValueWindowLayout& layout_;
    std::vector<QLineEdit*> boxes_;
    QTimer timer1_;
};

}  // namespace nmea
