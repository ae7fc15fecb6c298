#pragma once

#include <QObject>
#include <QTimer>

#include <array>

#include "app/app_context.h"

class QLabel;
class QWidget;

namespace app {

// The live panel's signs that its fix is not live (see nmea/widgets/fix_look.h): once a second
// it lets the fix watch look at the sentence counters and colours the panel's labels.
// `inputlab`'s text is left as it is: other windows read it.
class FixStatusIndicator : public QObject {
    Q_OBJECT

  public:
    // `window` holds the live labels, found by their names.
    FixStatusIndicator(AppContext& context, QWidget& window);

    // The timer's tick.
    void Tick();
    QTimer& Timer() { return fixtimer_; }

  private:
    AppContext& context_;
    QLabel* source_ = nullptr;
    std::array<QLabel*, 6> fixLabels_{};
    QTimer fixtimer_;
};

}  // namespace app
