#!/usr/bin/env python3
"""GDAL reads the sample KAP back as it was written: its size, its palette and pixels (the
picture expanded through the palette is the quantised picture, pixel for pixel) and its
reference points.

    python3 kap_sample_test.py SAMPLES_DIR     (made by samples/make_georeferenced_samples.py)
"""

import json
import os
import subprocess
import sys
import tempfile


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1 : pos + 1 + width * height * 3]


def main():
    samples = sys.argv[1]
    kap = os.path.join(samples, "chartA.KAP")
    width, height, pixels = read_ppm(os.path.join(samples, "chartA-32.ppm"))
    with open(os.path.join(samples, "chartA-kap.json"), encoding="utf-8") as f:
        chart = json.load(f)
    info = json.loads(subprocess.run(["gdalinfo", "-json", kap], check=True,
                                     capture_output=True, text=True).stdout)
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    check(info["driverShortName"] == "BSB", "read by GDAL's BSB driver")
    check(info["size"] == [width, height], f"size {info['size']}, written {width}x{height}")
    entries = info["bands"][0]["colorTable"]["entries"]
    colours = {bytes(pixels[i : i + 3]) for i in range(0, len(pixels), 3)}
    check({bytes(e[:3]) for e in entries} == colours and len(entries) == len(colours),
          f"palette of {len(entries)} colours, picture of {len(colours)}")

    with tempfile.TemporaryDirectory() as work:
        expanded = os.path.join(work, "expanded.ppm")
        subprocess.run(["gdal_translate", "-q", "-expand", "rgb", "-of", "PNM", kap, expanded],
                       check=True)
        check(read_ppm(expanded)[2] == pixels, "the pixels through the palette")

    gcps = info["gcps"]["gcpList"]
    check(len(gcps) == len(chart["refs"]), f"{len(gcps)} reference points")
    for gcp, (x, y, lat, lon) in zip(gcps, chart["refs"]):
        check(abs(gcp["pixel"] - (x + 0.5)) < 1e-3 and abs(gcp["line"] - (y + 0.5)) < 1e-3,
              f"reference point at {gcp['pixel']}, {gcp['line']}, written {x}, {y}")
        out = subprocess.run(["gdaltransform", "-t_srs", "EPSG:4326", kap], check=True,
                             input=f"{x + 0.5} {y + 0.5}\n", capture_output=True,
                             text=True).stdout.split()
        check(abs(float(out[0]) - lon) < 1e-4 and abs(float(out[1]) - lat) < 1e-4,
              f"reference point {x}, {y} at {out[1]} {out[0]}, written {lat} {lon}")

    for failure in failures:
        print("FAILED:", failure)
    if failures:
        sys.exit(1)
    print(f"chartA.KAP: {width}x{height}, {len(entries)} colours, {len(gcps)} reference points")


if __name__ == "__main__":
    main()
