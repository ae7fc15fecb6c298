#pragma once

#include <QColor>
#include <QPointF>
#include <cstdint>

#include <string>
#include <vector>

#include "ais/target_figures.h"

namespace ui {
class PictureView;
}

namespace ais {

class AisTraffic;

// The colours of the target symbols: dark blue, grey when lost, red when dangerous.
QColor ToneColour(SymbolTone tone);

// Shows the targets of `traffic` over `view` as plain marks, placed by `pixelOf` (degrees to
// shown pixels), or none when `show` is off. Returns the symbols shown, for the pointer read-out.
std::vector<TargetSymbol> ShowTargets(ui::PictureView& view, const AisTraffic& traffic, bool show,
                                      const PixelOf& pixelOf);

// The label of the target whose symbol lies under `shown` (pixels), or empty: the pointer
// read-out names it.
std::string NameAt(const std::vector<TargetSymbol>& symbols, QPointF shown);

}  // namespace ais
