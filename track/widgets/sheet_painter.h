#pragma once

#include <QColor>
#include <QImage>

#include <span>
#include <vector>

#include "track/sheet_geometry.h"
#include "ui/picture_view.h"
#include "ui/twips.h"
#include "waypoints/waypoint_record.h"

class QPainter;

// Paints the tracksheet's figures on any paint device: the window's base picture, a saved
// bitmap, a benchmark's image. Sheet points are twips; the metrics turn them into pixels.
namespace track {

inline const QColor kTrackRed(255, 0, 0);
inline const QColor kRouteGreen(0, 255, 0);
inline const QColor kTraceBlue(0, 0, 255);
inline const QColor kSheetGrey(128, 128, 128);

// A blank sheet of the geometry's size, in the window colour.
QImage BlankSheet(const SheetGeometry& geometry, const ui::TwipMetrics& metrics);

QPointF PixelOf(SheetPoint point, const ui::TwipMetrics& metrics);

// Lines of one colour and width, in one call.
void PaintLines(QPainter& painter, std::span<const SheetLine> lines, const QColor& colour,
                int width, const ui::TwipMetrics& metrics);

// Green circles with the waypoints' names (all 25 characters) beside them.
void PaintWaypoints(QPainter& painter, std::span<const WaypointMark> marks,
                    std::span<const waypoints::WaypointRecord> waypoints,
                    const ui::TwipMetrics& metrics);

// The grid in exclusive-or grey: painting it a second time removes it.
void PaintGrid(QPainter& painter, const GridLines& grid, const SheetGeometry& geometry,
               const ui::TwipMetrics& metrics);

// A whole redraw after the circles: waypoints, route, trace, track and, when planned, the grid.
void PaintSheetPlan(QPainter& painter, const SheetPlan& plan,
                    std::span<const waypoints::WaypointRecord> waypoints,
                    const ui::TwipMetrics& metrics);

// The range circles as removable figures: the rings and a radius line from the centre to the
// outermost ring in the course direction.
std::vector<ui::OverlayFigure> CircleOverlay(const CircleFigure& circles,
                                             const ui::TwipMetrics& metrics);

}  // namespace track
