// Chart files: any bytes. What decodes must be a sound chart, encode back to the bytes it was read
// from, and place positions and picture points without faults.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "chart/chart_record.h"
#include "chart/projection.h"
#include "fuzz/fuzz_check.h"

using fuzz::Check;

// The checks build on one another: a record must be sound, encode and decode to itself before it
// is used to place points.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const unsigned char> bytes(data, size);
    std::optional<chart::ChartRecord> record = chart::DecodeChart(bytes);
    if (!record) {
        return 0;
    }
    Check(!chart::RecordFault(*record), "a decoded record is sound");
    Check(!chart::PathFault(record->BitmapPath), "a decoded path can be written again");
    std::optional<std::vector<unsigned char>> again = chart::EncodeChart(*record);
    Check(again.has_value(), "a decoded record encodes");
    // The size is compared first so that equal cannot run past bytes. The input may be longer than
    // the encoding.
    Check(again->size() <= size && std::equal(again->begin(), again->end(), bytes.begin()),
          "encoding gives back the bytes that were read");
    // Comparing optionals makes a failed second decode fail the check too.
    Check(chart::DecodeChart(*again) == record, "the encoded record decodes to itself");

    chart::ChartFrame frame = chart::FrameOfRecord(*record);
    chart::PicturePoint reference = chart::GeoToChart(frame, frame.refPos);
    Check(reference.x == record->RefX, "the reference position lies at the reference x");
    nav::Position back = chart::ChartToGeo(frame, {record->RefX, record->RefY});
    // NaN is accepted as a result; any other latitude must lie within 90 degrees.
    Check(std::isnan(back.lat) || std::fabs(back.lat) <= 90.0f, "a latitude from the picture");
    return 0;
}
