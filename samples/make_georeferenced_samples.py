#!/usr/bin/env python3
"""Makes georeferenced copies of the two sample charts, from the corners their calibration
gives (charts-calibration.json), with GDAL's own tools and ImageMagick:

    python3 samples/make_georeferenced_samples.py OUTDIR [--kap-size WIDTHxHEIGHT]

- chartA-3857.tif: chart A (spherical Mercator) as a GeoTIFF in EPSG:3857 (gdal_translate);
- chartA-3395.tif, chartA-utm31.tif: the same warped to the ellipsoidal Mercator EPSG:3395 and
  to UTM zone 31N, EPSG:32631 (gdalwarp, nearest pixel);
- chartA.mbtiles: the EPSG:3857 GeoTIFF as an MBTiles tile set (gdal_translate) with three
  zoom levels below its own (gdaladdo); chartA-gap.mbtiles the same without the tile at the
  top-left corner of the deepest level;
- chartB-4326.tif: chart B (linear) as a GeoTIFF in EPSG:4326, square pixels in degrees;
- chartB-rotated.tif: a quarter-size chart B whose geotransform turns it by 2 degrees, which
  the program refuses;
- sparse-10000x8000.tif: a GeoTIFF that declares 10000 x 8000 pixels in a file of a few
  kilobytes (gdal_create), for the checks made before any pixel is read;
- chartA.KAP: chart A in 32 colours as a BSB/KAP chart in Mercator with six reference points,
  written by write_kap.py (and chartA-big.KAP enlarged to --kap-size when that is given).

The picture pixel x, y (integers at pixel centres) is GDAL's pixel x + 0.5, y + 0.5.
"""

import argparse
import json
import math
import os
import shutil
import sqlite3
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EARTH_RADIUS = 6378137.0  # the sphere of EPSG:3857


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def charts():
    with open(os.path.join(HERE, "charts-calibration.json"), encoding="utf-8") as f:
        return {c["chart"]: c for c in json.load(f)["charts"]}


def mercator_corners(chart):
    """Upper-left and lower-right corners in EPSG:3857 metres."""
    record = chart["chart_record"]
    metres = EARTH_RADIUS * math.pi / 10800 / record["Scale"]  # a pixel
    x_ref = EARTH_RADIUS * math.radians(record["RefLon"])
    y_ref = EARTH_RADIUS * math.log(math.tan(math.pi / 4 + math.radians(record["RefLat"]) / 2))
    left = x_ref - (record["RefX"] + 0.5) * metres
    top = y_ref + (record["RefY"] + 0.5) * metres
    return left, top, left + chart["width"] * metres, top - chart["height"] * metres


def linear_corners(chart):
    """Upper-left and lower-right corners in degrees."""
    record = chart["chart_record"]
    degrees = 1 / 60 / abs(record["Scale"])
    left = record["RefLon"] - (record["RefX"] + 0.5) * degrees
    top = record["RefLat"] + (record["RefY"] + 0.5) * degrees
    return left, top, left + chart["width"] * degrees, top - chart["height"] * degrees


def geotiff(source, srs, corners, name, out):
    ulx, uly, lrx, lry = corners
    run("gdal_translate", "-q", "-of", "GTiff", "-a_srs", srs, "-a_ullr", repr(ulx), repr(uly),
        repr(lrx), repr(lry), "-mo", f"TIFFTAG_DOCUMENTNAME={name}", source, out)


def rotated(source, out_dir):
    """A small copy of `source` whose geotransform is turned by 2 degrees."""
    vrt = os.path.join(out_dir, "rotated.vrt")
    run("gdal_translate", "-q", "-of", "VRT", "-outsize", "25%", "25%", source, vrt)
    with open(vrt, encoding="utf-8") as f:
        text = f.read()
    start = text.index("<GeoTransform>") + len("<GeoTransform>")
    end = text.index("</GeoTransform>")
    x0, dx, _, y0, _, dy = (float(v) for v in text[start:end].split(","))
    turn = math.radians(2)
    values = [x0, dx * math.cos(turn), -dy * math.sin(turn), y0, dx * math.sin(turn),
              dy * math.cos(turn)]
    with open(vrt, "w", encoding="utf-8") as f:
        f.write(text[:start] + ", ".join(repr(v) for v in values) + text[end:])
    run("gdal_translate", "-q", "-of", "GTiff", vrt, os.path.join(out_dir, "chartB-rotated.tif"))
    os.remove(vrt)


def tile_gap(mbtiles, out):
    """A copy of the tile set without the top-left tile of its deepest level."""
    shutil.copyfile(mbtiles, out)
    with sqlite3.connect(out) as db:
        zoom, column, row = db.execute(
            "SELECT zoom_level, MIN(tile_column), MAX(tile_row) FROM tiles "
            "WHERE zoom_level = (SELECT MAX(zoom_level) FROM tiles)").fetchone()
        db.execute("DELETE FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?",
                   (zoom, column, row))


def kap_chart(chart, name):
    points = chart["points"] + chart["check_points"]
    refs = []
    for p in points:
        x = p.get("x_pred", p.get("x"))
        y = p.get("y_pred", p.get("y"))
        refs.append([x, y, p["lat"], p["lon"]])
    region = chart["region"]
    border = [[region["north"], region["west"]], [region["north"], region["east"]],
              [region["south"], region["east"]], [region["south"], region["west"]]]
    return {"name": name, "projection": "MERCATOR", "scale": 100000,
            "pp": (region["north"] + region["south"]) / 2, "refs": refs, "border": border}


def kap(chart, out_dir, size):
    ppm = os.path.join(out_dir, "chartA-32.ppm")
    run("convert", os.path.join(HERE, chart["png"]), "+dither", "-colors", "32", ppm)
    description = os.path.join(out_dir, "chartA-kap.json")
    with open(description, "w", encoding="utf-8") as f:
        json.dump(kap_chart(chart, "Dutch coast KAP sample"), f)
    writer = os.path.join(HERE, "write_kap.py")
    run(sys.executable, writer, ppm, description, os.path.join(out_dir, "chartA.KAP"))
    if size:
        run(sys.executable, writer, "--size", size, ppm, description,
            os.path.join(out_dir, "chartA-big.KAP"))
    # The quantised picture and the description stay, for checking what GDAL reads back.


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    parser.add_argument("--kap-size")
    args = parser.parse_args()
    out = args.out_dir
    os.makedirs(out, exist_ok=True)
    a, b = charts()["A"], charts()["B"]
    chart_a = os.path.join(out, "chartA-3857.tif")
    geotiff(os.path.join(HERE, a["png"]), "EPSG:3857", mercator_corners(a), "Dutch coast sample",
            chart_a)
    run("gdalwarp", "-q", "-overwrite", "-r", "near", "-dstalpha", "-t_srs", "EPSG:3395", chart_a,
        os.path.join(out, "chartA-3395.tif"))
    run("gdalwarp", "-q", "-overwrite", "-r", "near", "-dstalpha", "-t_srs", "EPSG:32631", chart_a,
        os.path.join(out, "chartA-utm31.tif"))
    mbtiles = os.path.join(out, "chartA.mbtiles")
    for old in (mbtiles, os.path.join(out, "chartA-gap.mbtiles")):
        if os.path.exists(old):
            os.remove(old)
    run("gdal_translate", "-q", "-of", "MBTILES", "-co", "NAME=Dutch coast tiles", chart_a,
        mbtiles)
    run("gdaladdo", "-q", "-r", "average", mbtiles, "2", "4", "8")
    tile_gap(mbtiles, os.path.join(out, "chartA-gap.mbtiles"))
    chart_b = os.path.join(out, "chartB-4326.tif")
    geotiff(os.path.join(HERE, b["png"]), "EPSG:4326", linear_corners(b), "IJmuiden to Egmond sample",
            chart_b)
    rotated(chart_b, out)
    run("gdal_create", "-q", "-outsize", "10000", "8000", "-bands", "3", "-ot", "Byte", "-a_srs",
        "EPSG:3857", "-a_ullr", "0", "800000", "1000000", "0", "-co", "SPARSE_OK=TRUE", "-co",
        "TILED=YES", os.path.join(out, "sparse-10000x8000.tif"))
    kap(a, out, args.kap_size)


if __name__ == "__main__":
    main()
