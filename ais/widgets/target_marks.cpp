/*
 * Turns the AIS targets into marks on a picture view and finds the target under the pointer.
 * ShowTargets gets the symbols from TargetSymbols, lets PlaceLabels settle their labels, and
 * copies each into a plain mark for the view. Nothing is kept here, so the caller holds on to the
 * returned symbols and passes them to NameAt, which must get the list that matches the marks on
 * screen.
 */
#include "ais/widgets/target_marks.h"

#include <QFontMetrics>

#include "ais/traffic.h"
#include "ui/picture_view.h"

namespace ais {
namespace {

constexpr double kSymbolSize = 7.0;  // pixels from the centre to the bow

}  // namespace

QColor ToneColour(SymbolTone tone) {
    switch (tone) {
        case SymbolTone::Dangerous:
            return {220, 0, 0};
        case SymbolTone::Lost:
            return {128, 128, 128};
        case SymbolTone::Normal:
            break;
    }
    return {0, 0, 140};
}

std::vector<TargetSymbol> ShowTargets(ui::PictureView& view, const AisTraffic& traffic, bool show,
                                      const PixelOf& pixelOf) {
    std::vector<TargetSymbol> symbols;
    if (show) {
        symbols =
            TargetSymbols(traffic.Targets(), traffic.Watch(), traffic.Now(), pixelOf, kSymbolSize);
        const QFontMetrics metrics(view.font());
        PlaceLabels(
            symbols,
            [&metrics](const std::string& label) {
                return metrics.horizontalAdvance(QString::fromStdString(label));
            },
            metrics.height());
    }
    // With `show` off this list stays empty and still goes to SetMarks, which takes the place of
    // skipping the call.
    std::vector<ui::PlainMark> marks;
    marks.reserve(symbols.size());
    for (const TargetSymbol& symbol : symbols) {
        ui::PlainMark mark;
        for (const Pixel& corner : symbol.outline) {
            mark.outline << QPointF(corner.x, corner.y);
        }
        mark.colour = ToneColour(symbol.tone);
        mark.hasLeader = symbol.hasLeader;
        mark.leader = {QPointF(symbol.at.x, symbol.at.y),
                       QPointF(symbol.leaderEnd.x, symbol.leaderEnd.y)};
        // Only the mark goes without a hidden label; the symbol keeps its text, so NameAt can
        // still name the target.
        if (symbol.labelShown) {
            mark.label = QString::fromStdString(symbol.label);
            mark.labelAt = {symbol.at.x + kSymbolSize * 1.3,
                            symbol.at.y + view.fontMetrics().ascent() / 2.0 - 1.0};
        }
        marks.push_back(std::move(mark));
    }
    view.SetMarks(std::move(marks));
    return symbols;
}

std::string NameAt(const std::vector<TargetSymbol>& symbols, QPointF shown) {
    // The reach is 7 + 2 = 9 pixels; an MMSI of 0 counts as no target.
    const std::uint32_t mmsi = TargetAt(symbols, {shown.x(), shown.y()}, kSymbolSize + 2.0);
    for (const TargetSymbol& symbol : symbols) {
        if (mmsi != 0 && symbol.mmsi == mmsi) {
            return symbol.label;
        }
    }
    return {};
}

}  // namespace ais
