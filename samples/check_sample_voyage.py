#!/usr/bin/env python3
"""Measures the sample voyage against the sample charts' pictures.

Every fix of IJMUIDEN.TST is placed on both sample charts with the chart files beside it
(chartA-mercator.CHT, chartB-linear.CHT) and the chart formulas, and its distance to the nearest
land pixel of the picture is measured in nautical miles. The check fails when a fix lies closer
than half a mile to the coast line, or outside a chart's map frame. Only the standard library is
used (the PNG pictures are decoded here); with --overlay DIR ImageMagick's convert also draws the
track on copies of the pictures for a look.

    python3 samples/check_sample_voyage.py [--overlay DIR]
"""

import bisect
import math
import struct
import subprocess
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
LEAST_MILES = 0.5
# The map frames of the pictures (pixels): outside them the pictures hold margins and labels.
CHARTS = [
    ("chartA-mercator", (79.0, 140.266, 1520.0, 1306.333)),
    ("chartB-linear", (120.0, 110.0, 1080.0, 830.0)),
]
MERIDIONAL = 7915.7
PI = 3.141593


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, "unsupported PNG"
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(bytes(line) if channels == 3 else bytes(
            b for j, b in enumerate(line) if j % 4 != 3))
        previous = line
    return width, height, rows


def read_chart(path):
    """(RefLat, RefLon, RefX, RefY, Scale) of a chart file."""
    data = path.read_bytes()
    return struct.unpack("<5f", data[25:45])


def meridional_parts(lat):
    return MERIDIONAL * math.log10(math.tan((45 + lat / 2) * PI / 180))


def inverse_parts(m):
    return 2 * (math.atan(10 ** (m / MERIDIONAL)) * 180 / PI - 45)


def geo_to_chart(record, lat, lon):
    ref_lat, ref_lon, ref_x, ref_y, scale = record
    s = abs(scale)
    x = ref_x + (lon - ref_lon) * 60 * s
    if scale >= 0:
        y = ref_y - (meridional_parts(lat) - meridional_parts(ref_lat)) * s
    else:
        y = ref_y - (lat - ref_lat) * 60 * s
    return x, y


def chart_to_geo(record, x, y):
    ref_lat, ref_lon, ref_x, ref_y, scale = record
    s = abs(scale)
    lon = ref_lon + (x - ref_x) / s / 60
    if scale >= 0:
        lat = inverse_parts(meridional_parts(ref_lat) + (ref_y - y) / s)
    else:
        lat = ref_lat + (ref_y - y) / s / 60
    return lat, lon


def miles(lat1, lon1, lat2, lon2):
    north = (lat2 - lat1) * 60
    east = (lon2 - lon1) * 60 * math.cos(math.radians((lat1 + lat2) / 2))
    return math.hypot(north, east)


def fixes(path):
    """(time, lat, lon) of every RMC sentence."""
    found = []
    for line in path.read_text(encoding="ascii").splitlines():
        fields = line.split(",")
        if fields[0] == "$GPRMC":
            lat = int(fields[3][:2]) + float(fields[3][2:]) / 60
            lon = int(fields[5][:3]) + float(fields[5][3:]) / 60
            found.append((fields[1], lat, lon))
    return found


def is_land(pixel):
    # Land is sand-coloured (240, 224, 176) and the coast line dark brown: red above blue.
    # Sea (214, 234, 246) and the grid (90, 110, 130) are bluer than red.
    r, _, b = pixel
    return r - b >= 15


def land_rows(rows, frame, box):
    """For each pixel row in the box, the sorted x of its land pixels inside the map frame."""
    left, top, right, bottom = frame
    x0, y0, x1, y1 = box
    result = {}
    for y in range(max(int(top) + 1, y0), min(int(bottom), y1 + 1)):
        row = rows[y]
        result[y] = [x for x in range(max(int(left) + 1, x0), min(int(right), x1 + 1))
                     if is_land(row[3 * x:3 * x + 3])]
    return result


def check_chart(name, frame, track, overlay):
    record = read_chart(HERE / (name + ".CHT"))
    _, _, rows = read_png(HERE / (name + ".png"))
    points = [geo_to_chart(record, lat, lon) for _, lat, lon in track]
    reach = 60  # pixels around the track searched for land, well over a mile on both charts
    box = (int(min(p[0] for p in points)) - reach, int(min(p[1] for p in points)) - reach,
           int(max(p[0] for p in points)) + reach, int(max(p[1] for p in points)) + reach)
    land = land_rows(rows, frame, box)
    nearest = (float("inf"), None)
    inside = all(frame[0] < x < frame[2] and frame[1] < y < frame[3] for x, y in points)
    for (time, lat, lon), (x, y) in zip(track, points):
        for row_y in range(int(y) - reach, int(y) + reach + 1):
            xs = land.get(row_y, [])
            i = bisect.bisect_left(xs, x)
            for land_x in xs[max(0, i - 1):i + 1]:
                land_lat, land_lon = chart_to_geo(record, land_x, row_y)
                distance = miles(lat, lon, land_lat, land_lon)
                if distance < nearest[0]:
                    nearest = (distance, time)
    print("%s: %d fixes inside the map frame: %s; nearest land %.2f Nm (fix at %s)" % (
        name, len(track), "yes" if inside else "NO", nearest[0], nearest[1]))
    if overlay:
        overlay.mkdir(parents=True, exist_ok=True)
        polyline = " ".join("%.1f,%.1f" % p for p in points)
        subprocess.run(["convert", str(HERE / (name + ".png")), "-fill", "none", "-stroke", "red",
                        "-strokewidth", "2", "-draw", "polyline " + polyline,
                        str(overlay / (name + "-voyage.png"))], check=True)
    return inside and nearest[0] >= LEAST_MILES


def main():
    overlay = None
    if len(sys.argv) == 3 and sys.argv[1] == "--overlay":
        overlay = Path(sys.argv[2])
    track = fixes(HERE / "IJMUIDEN.TST")
    good = all([check_chart(name, frame, track, overlay) for name, frame in CHARTS])
    print("sample voyage: %s" % ("at least %.1f Nm off the coast on both charts" % LEAST_MILES
                                 if good else "TOO CLOSE TO THE COAST OR OFF A CHART"))
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
