// The chart window's decisions with any numbers: a chart record (sound, as loading ensures), a
// picture and window size, a few fixes and settings. Nothing may fault (the sanitizers watch the
// float-to-integer conversions), rings need a spacing of at least a twip, and strokes lie inside
// the picture.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/chart_view.h"
#include "chart/redraw_plan.h"
#include "chart/view_figures.h"
#include "chart/zoom_plan.h"

namespace {

// Aborts instead of returning an error, because libFuzzer keeps an input as a finding only when
// the process dies; the text on stderr tells which rule broke.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// Takes the input's bytes as floats and integers, zeros once they run out.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    float Float() {
        float value = 0.0f;
        Take(&value, sizeof value);
        return value;
    }
    int32_t Int() {
        int32_t value = 0;
        Take(&value, sizeof value);
        return value;
    }

  private:
    // Copies what is left when fewer than n bytes remain, so callers must zero the value first:
    // with six bytes of input the second Float gets two bytes and keeps zeros in the other two.
    // used_ never passes size_, so the subtraction cannot wrap.
    void Take(void* out, size_t n) {
        size_t got = std::min(n, size_ - used_);
        std::memcpy(out, data_ + used_, got);
        used_ += got;
    }
    const uint8_t* data_;
    size_t size_;
    size_t used_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    chart::CurrentChart current;
    current.Record.RefLat = in.Float();
    current.Record.RefLon = in.Float();
    current.Record.RefX = in.Float();
    current.Record.RefY = in.Float();
    current.Record.Scale = in.Float();
    if (chart::RecordFault(current.Record)) {
        return 0;
    }
    chart::ChartView view;
    view.twipsPerPixelX = 15.0f;
    view.twipsPerPixelY = 15.0f;
    chart::AnchorAtReference(view, current, 1.0f);
    // fabs removes the sign only; NaN and infinity still get through as sizes. Braces fix the
    // order of the reads, width before height.
    chart::PictureSize picture{std::fabs(in.Float()), std::fabs(in.Float())};
    chart::PictureSize inner{std::fabs(in.Float()), std::fabs(in.Float())};

    track::Track recorded;
    std::vector<nav::Position> fixes;
    // One view and one track go through all four ticks, so each tick starts from what the earlier
    // ones left, and the redraw below takes that same track.
    for (int i = 0; i < 4; ++i) {
        nav::Position fix{in.Float(), in.Float()};
        fixes.push_back(fix);
        chart::TickInput tick;
        tick.fix = fix;
        tick.inputRuns = true;
        tick.trackInterval = 1;
        tick.showTrack = true;
        tick.picture = picture;
        chart::TickResult result = chart::TrackingTick(view, tick, recorded);
        if (result.segment) {
            Check(chart::StrictlyInside(result.segment->from, picture) &&
                      chart::StrictlyInside(result.segment->to, picture),
                  "a tick draws inside the picture");
        }
    }
    chart::RedrawInput redraw;
    // The plan input holds only a pointer, so recorded has to stay alive until PlanRedraw has
    // returned.
    redraw.track = &recorded;
    redraw.showTrack = true;
    redraw.picture = picture;
    chart::RedrawPlan plan = chart::PlanRedraw(view, redraw);
    for (const chart::Stroke& stroke : plan.strokes) {
        Check(stroke.points.size() >= 2, "a stroke has a segment");
        for (chart::PicturePoint p : stroke.points) {
            Check(chart::StrictlyInside(p, picture), "strokes lie inside the picture");
        }
    }

    // fixes.back() is valid because the loop above has pushed four fixes.
    chart::CentreInput centre{fixes.back(), picture, inner, true, true};
    chart::CentreOnVessel(view, centre);
    // The three floats are read before the size test, so a skipped figure does not shift the bytes
    // that later reads get.
    chart::CircleInput circles{fixes.back(), true, in.Float(), in.Float(), in.Float(), picture};
    // A NaN or infinite size fails these comparisons too, so only finite sizes below a million
    // reach PlanRangeCircles.
    if (picture.width < 1e6f && picture.height < 1e6f) {
        if (auto figure = chart::PlanRangeCircles(view, circles)) {
            Check(figure->spacing >= 1.0f, "rings are a twip apart at least");
            Check(!figure->radii.empty(), "a figure has a ring");
        }
    }
    // The results from here on are dropped: these calls are made for the sanitizers alone.
    chart::FollowVessel(view.anchor.refPoint, {in.Float(), in.Float(), inner.width, inner.height},
                        picture);
    chart::PlanZoom(in.Int(), {in.Int(), in.Int()}, {in.Int(), in.Int()});
    // The remainder takes the sign of the integer, so the second argument runs from -63 to 63; -65
    // gives -1.
    chart::ZoomStepPercent(in.Float(), in.Int() % 64);
    return 0;
}
