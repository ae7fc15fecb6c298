/*
 * Builds the value windows from tables: a layout names a window and lists its rows, and a row
 * pairs a caption and object names with a function that makes the box's text from the navigation
 * state and the counters. The constructor turns one layout into labels and read-only boxes.
 * Refresh, run on opening and then by the timer, calls the row functions in the same order. The
 * layouts are built once, on first use, and the windows keep references into them.
 */
#include "nmea/widgets/message_windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "nav/number_text.h"

namespace nmea {

using RowText = std::function<std::string(const NavState&, const SentenceCounters&)>;

// One caption and the box beside it.
struct ValueRow {
    QString caption;
    QString box;    // object name of the text box
    QString label;  // object name of the caption; empty when it has none
    // Run again at each refresh: it holds which member to read, not the value read.
    RowText text;
};

// Stays outside the unnamed namespace because the header declares it for ValueWindow's layout_
// reference.
struct ValueWindowLayout {
    // Both the key LayoutOf searches for and the name given to the child window.
    QString name;
    QString caption;
    std::vector<ValueRow> rows;
};

namespace {

// Numbers as plain decimal text of their value, without a leading blank.
std::string NumberText(float value) {
    // NaN and the infinities get their words here, so PlainFloatText is handed finite values only.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return nav::PlainFloatText(value);
}

// The member pointer is fixed when the table is built, while the state comes in at each call.
// Text(&S::LatText) therefore yields whatever LatText holds at that moment, and the table itself
// is tied to no particular state object.
RowText Text(std::string NavState::*field) {
    return [field](const NavState& s, const SentenceCounters&) { return s.*field; };
}

// Nothing is put between the two texts: "12.3" and "M" show as "12.3M", and two empty fields leave
// the box empty.
RowText Joined(std::string NavState::*first, std::string NavState::*second) {
    return [first, second](const NavState& s, const SentenceCounters&) {
        return s.*first + s.*second;
    };
}

RowText Number(float NavState::*field) {
    return [field](const NavState& s, const SentenceCounters&) { return NumberText(s.*field); };
}

// The member pointer picks the sentence type: Received(&C::RMC) reads c.RMC.Received, and
// Discarded below reads the other number of the same pair.
RowText Received(SentenceCount SentenceCounters::*type) {
    return [type](const NavState&, const SentenceCounters& c) {
        return std::to_string((c.*type).Received);
    };
}

RowText Discarded(SentenceCount SentenceCounters::*type) {
    return [type](const NavState&, const SentenceCounters& c) {
        return std::to_string((c.*type).Discarded);
    };
}

// A row of an indexed group: box "gga(6)", caption "Label1(6)" when the captions form a group.
ValueRow Indexed(const QString& caption, const QString& group, int index, bool indexedLabel,
                 RowText text) {
    // Index 3 gives the suffix "(3)". Without indexedLabel the caption's object name is empty, and
    // the constructor then sets none.
    const QString suffix = QStringLiteral("(%1)").arg(index);
    return {caption, group + suffix, indexedLabel ? QStringLiteral("Label1") + suffix : QString(),
            std::move(text)};
}

// The order of the layouts is the order of Names(), and the order of the rows is their order from
// top to bottom. Several windows read the same fields, such as LatText in gpsloc, gpsrma and
// gpsgga, so those boxes show what the state holds whatever sentence type the title names; the
// counters are separate for each type.
std::vector<ValueWindowLayout> BuildLayouts() {
    using S = NavState;
    using C = SentenceCounters;
    std::vector<ValueWindowLayout> layouts;
    layouts.push_back({"gpsloc",
                       "GPS-RMC",
                       {{"Latitude", "rmc_lat", {}, Text(&S::LatText)},
                        {"Longitude", "rmc_long", {}, Text(&S::LonText)},
                        {"Date", "rmc_date", {}, Text(&S::FixDate)},
                        {"UTC", "rmc_time", {}, Text(&S::FixTime)},
                        {"Variation", "rmc_var", {}, Number(&S::GpsVariation)},
                        {"Speed", "rmc_speed", {}, Number(&S::SpeedKnots)},
                        {"Course", "rmc_course", {}, Number(&S::CourseTrue)},
                        {"Received rmc", "disp_rmc_received", {}, Received(&C::RMC)},
                        {"Discarded", "disp_rmc_discard", {}, Discarded(&C::RMC)}}});
    // These value rows read Rmb fields that no other layout uses, so the destination's position
    // stays apart from the LatText and LonText of the fix.
    layouts.push_back({"gpsdest",
                       "GPS-RMB",
                       {{"Waypoint", "rmb_dest_wp", {}, Text(&S::RmbDestId)},
                        {"Latitude", "rmb_lat", {}, Text(&S::RmbDestLatText)},
                        {"Longitude", "rmb_long", {}, Text(&S::RmbDestLonText)},
                        {"Cross Track", "rmb_xte", {}, Number(&S::RmbXte)},
                        {"Range", "rmb_range", {}, Number(&S::RmbRange)},
                        {"Bearing", "rmb_bearing", {}, Number(&S::RmbBearing)},
                        {"VMG", "rmb_vmg", {}, Number(&S::RmbClosing)},
                        {"Status", "rmb_arr_stat", {}, Text(&S::RmbArrival)},
                        {"Received rmb", "disp_rmb_received", {}, Received(&C::RMB)},
                        {"Discarded", "disp_rmb_discard", {}, Discarded(&C::RMB)}}});
    // The RMA window shows the variation in the box named like the RMC window's time box.
    layouts.push_back({"gpsrma",
                       "GPS-RMA",
                       {{"Latitude", "rmc_lat", {}, Text(&S::LatText)},
                        {"Longitude", "rmc_long", {}, Text(&S::LonText)},
                        {"Variation", "rmc_time", {}, Number(&S::GpsVariation)},
                        {"Speed", "rmc_speed", {}, Number(&S::SpeedKnots)},
                        {"Course", "rmc_course", {}, Number(&S::CourseTrue)},
                        {"Received rma", "disp_rma_received", {}, Received(&C::RMA)},
                        {"Discarded", "disp_rma_discard", {}, Discarded(&C::RMA)}}});
    // Indexes 7 and 9 of the GGA groups do not exist.
    layouts.push_back(
        {"gpsgga",
         "GPS-GGA",
         {Indexed("UTC", "gga", 0, true, Text(&S::FixTime)),
          Indexed("Latitude", "gga", 1, true, Text(&S::LatText)),
          Indexed("Longitude", "gga", 2, true, Text(&S::LonText)),
          Indexed("Quality", "gga", 3, true, Text(&S::GgaQuality)),
          Indexed("Satellites", "gga", 4, true, Text(&S::GgaSatellites)),
          Indexed("Dillution", "gga", 5, true, Text(&S::GgaHdop)),
          Indexed("Height", "gga", 6, true, Joined(&S::GgaAltitude, &S::GgaAltitudeUnit)),
          Indexed("Separation", "gga", 8, true, Joined(&S::GgaSeparation, &S::GgaSeparationUnit)),
          Indexed("Age", "gga", 10, true, Text(&S::GgaAge)),
          Indexed("Difference", "gga", 11, true, Text(&S::GgaStation)),
          {"Received gga", "disp_gga_received", {}, Received(&C::GGA)},
          {"Discarded", "disp_gga_discard", {}, Discarded(&C::GGA)}}});
    // Two boxes are captioned Speed: vtg(2) formats the number SpeedKnots, while vtg(4) shows the
    // text VtgKmh as it stands. Neither is computed from the other.
    layouts.push_back({"gpsvtg",
                       "GPS-VTG",
                       {Indexed("Track", "vtg", 0, false, Number(&S::CourseTrue)),
                        Indexed("\"T\"", "vtg", 1, false, Text(&S::VtgTrueRef)),
                        Indexed("Speed", "vtg", 2, false, Number(&S::SpeedKnots)),
                        Indexed("\"N\"", "vtg", 3, false, Text(&S::VtgKnotsRef)),
                        Indexed("Speed", "vtg", 4, false, Text(&S::VtgKmh)),
                        Indexed("\"K\"", "vtg", 5, false, Text(&S::VtgKmhRef)),
                        {"Received vtg", "disp_vtg_received", {}, Received(&C::VTG)},
                        {"Discarded", "disp_vtg_discard", {}, Discarded(&C::VTG)}}});
    return layouts;
}

const std::vector<ValueWindowLayout>& Layouts() {
    // Built on the first call and constant from then on, so the references LayoutOf hands out are
    // not invalidated by a growing vector.
    static const std::vector<ValueWindowLayout> layouts = BuildLayouts();
    return layouts;
}

const ValueWindowLayout& LayoutOf(const QString& name) {
    for (const ValueWindowLayout& window : Layouts()) {
        if (window.name == name) {
            return window;
        }
    }
    // There is no fallback layout: an unknown name ends the program, so a caller with an unchecked
    // name asks IsValueWindow first, as NmeaCommands::Create does.
    qFatal("ValueWindow: no window named %s", qPrintable(name));
    std::abort();
}

}  // namespace

QStringList ValueWindow::Names() {
    QStringList names;
    for (const ValueWindowLayout& window : Layouts()) {
        names << window.name;
    }
    return names;
}

bool ValueWindow::IsValueWindow(const QString& name) {
    // An exact, case-sensitive match like the one in LayoutOf, so a true answer means the
    // constructor will find its layout.
    return Names().contains(name);
}

// The layout is looked up twice, for the base class's caption and for layout_; both searches end
// at the same entry.
ValueWindow::ValueWindow(const QString& name, const NavState& state,
                         const SentenceCounters& counters, QWidget* parent)
    : ui::ChildWindow(name, LayoutOf(name).caption, parent),
      state_(state),
      counters_(counters),
      layout_(LayoutOf(name)) {
    auto* grid = new QGridLayout(this);
    // Holds the window at the size its rows need.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    int row = 0;
    for (const ValueRow& entry : layout_.rows) {
        auto* caption = new QLabel(entry.caption, this);
        // Otherwise QLabel would guess from the characters whether a caption is rich text.
        caption->setTextFormat(Qt::PlainText);
        if (!entry.label.isEmpty()) {
            caption->setObjectName(entry.label);
        }
        auto* box = new QLineEdit(this);
        box->setObjectName(entry.box);
        box->setReadOnly(true);
        // Room for 14 digits in the box's own font; longer text scrolls inside the box.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
        caption->setBuddy(box);
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1);
        // boxes_[i] belongs to layout_.rows[i]. Refresh depends on this, so each row must add
        // exactly one box, in row order.
        boxes_.push_back(box);
        ++row;
    }

    SetUpTimer(timer1_, "Timer1", 1000, [this] { Refresh(); });
}

void ValueWindow::Refresh() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const QString text = QString::fromStdString(layout_.rows[i].text(state_, counters_));
        // setText drops the selection and moves the cursor, so an unchanged box is left alone and
        // text being selected for copying survives the tick.
        if (boxes_[i]->text() != text) {
            boxes_[i]->setText(text);
        }
    }
}

void ValueWindow::OnOpened() {
    Refresh();  // at once, rather than a second after opening
    timer1_.start();
}

void ValueWindow::OnClosing() {
    // The boxes keep their last values while closed; OnOpened rewrites them before the timer runs
    // again.
    timer1_.stop();
}

}  // namespace nmea
