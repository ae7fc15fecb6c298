#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text header of a BSB/KAP raster chart: lines "XXX/field,field,..." up to a Ctrl-Z, a line
// that goes on starting with blanks. GDAL reads the picture and its reference points; the
// chart's own name (the NA field of the BSB or NOS line) is read here.
namespace chart {

// The bytes a header is looked for in; a header that runs longer gives no name.
inline constexpr std::size_t kKapHeadBytes = 16384;

// The NA field of the first BSB/ or NOS/ line before the Ctrl-Z, blanks at either end removed,
// as its bytes (Windows-1252 in practice); nullopt when there is none or it is empty.
std::optional<std::string> KapChartName(std::string_view head);

}  // namespace chart
