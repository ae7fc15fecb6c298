#!/usr/bin/env python3
"""Writes a BSB/KAP raster chart from a palette picture (standard library only).

    python3 write_kap.py PICTURE.ppm CHART.json OUT.KAP [--size WIDTHxHEIGHT]

PICTURE.ppm is a binary PPM (P6) of at most 127 colours, CHART.json the chart's description:
{"name", "projection" ("MERCATOR"), "scale", "refs": [[x, y, lat, lon], ...], "border":
[[lat, lon], ...]}, pixel positions in the picture's own pixels, integers at pixel centres.
--size enlarges the picture (nearest pixel) and its reference points alike in both directions, as
far as that size allows, and fills the rest on the right and at the bottom with the picture's
first colour, which makes big charts for measuring without a big picture to start from.

The layout, as the format's published descriptions give it:
- a text header of lines "XXX/field,field,..." ended by CR LF (a line that goes on starts with
  four blanks): VER, BSB (name, size RA=width,height), KNP (scale, datum, projection), the
  reference points REF/n,x,y,lat,lon, the border PLY/n,lat,lon, the palette RGB/n,r,g,b (indices
  from 1), DTM;
- Ctrl-Z and NUL, then one byte with the bits a pixel (1 to 7);
- each row: its number from 1 as a variable-length number (7 bits a byte, most significant
  first, the top bit set on every byte but the last), then runs, each a byte holding the colour
  index in its top `depth` bits below bit 7 and the start of run length - 1 in the bits below,
  with bit 7 set when more length bytes (7 bits each) follow; a 0 byte ends the row;
- the row index: the file offset of each row as a 4-byte big-endian number, then the offset of
  the index itself in 4 more bytes.
GDAL reads a REF pixel position as the corner of pixel x, y, so the centres written here get
half a pixel added.
"""

import argparse
import json
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1 : pos + 1 + width * height * 3]
    return width, height, pixels


def palette_rows(width, height, pixels):
    colours = {}
    rows = []
    for y in range(height):
        line = pixels[y * width * 3 : (y + 1) * width * 3]
        row = bytearray(width)
        for x in range(width):
            rgb = line[3 * x : 3 * x + 3]
            index = colours.get(rgb)
            if index is None:
                index = len(colours) + 1
                if index > 127:
                    raise SystemExit("more than 127 colours")
                colours[rgb] = index
            row[x] = index
        rows.append(bytes(row))
    return list(colours), rows


def depth_for(count):
    depth = 1
    while (1 << depth) - 1 < count:
        depth += 1
    return depth


def varint(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def run_bytes(index, length, depth):
    # The first byte holds the most significant bits of the count, each byte after it 7 more.
    count = length - 1
    low_bits = 7 - depth
    tail = []
    while count > (1 << low_bits) - 1:
        tail.append(count & 0x7F)
        count >>= 7
    tail.reverse()
    first = (index << low_bits) | count
    if tail:
        first |= 0x80
    out = [first]
    for i, value in enumerate(tail):
        out.append(value | (0x80 if i + 1 < len(tail) else 0))
    return bytes(out)


def runs_of(row):
    start = 0
    for x in range(1, len(row) + 1):
        if x == len(row) or row[x] != row[start]:
            yield row[start], x - start
            start = x


def scaled_runs(runs, source_width, width):
    """The runs of a row enlarged to `width` pixels, nearest source pixel."""
    out = []
    x0 = 0
    for value, length in runs:
        x1 = x0 + length
        first = -(-x0 * width // source_width)
        end = -(-x1 * width // source_width)
        if end > first:
            out.append((value, end - first))
        x0 = x1
    return out


def header(chart, width, height, palette, zoom):
    lines = ["! Written by write_kap.py: a sample chart, not for navigation", "VER/3.0"]
    lines.append(f"BSB/NA={chart['name']},NU=1,RA={width},{height},DU=200")
    lines.append(
        f"KNP/SC={chart['scale']},GD=WGS84,PR={chart['projection']},PP={chart['pp']:.4f},"
        "PI=UNKNOWN,SP=UNKNOWN,SK=0.0,TA=90.0,UN=METRES,SD=UNKNOWN,DX=0,DY=0"
    )
    for n, (x, y, lat, lon) in enumerate(chart["refs"], 1):
        px = (x + 0.5) * zoom
        py = (y + 0.5) * zoom
        lines.append(f"REF/{n},{px:.3f},{py:.3f},{lat:.9f},{lon:.9f}")
    for n, (lat, lon) in enumerate(chart["border"], 1):
        lines.append(f"PLY/{n},{lat:.9f},{lon:.9f}")
    lines.append("DTM/0.0,0.0")
    for n, rgb in enumerate(palette, 1):
        lines.append(f"RGB/{n},{rgb[0]},{rgb[1]},{rgb[2]}")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def main(argv):
    parser = argparse.ArgumentParser(description="Writes a BSB/KAP raster chart.")
    parser.add_argument("picture")
    parser.add_argument("chart_json")
    parser.add_argument("out")
    parser.add_argument("--size", help="WIDTHxHEIGHT")
    args = parser.parse_args(argv[1:])
    picture, chart_json, out = args.picture, args.chart_json, args.out
    source_width, source_height, pixels = read_ppm(picture)
    with open(chart_json, encoding="utf-8") as f:
        chart = json.load(f)
    palette, rows = palette_rows(source_width, source_height, pixels)
    width, height = source_width, source_height
    if args.size:
        width, height = (int(v) for v in args.size.lower().split("x"))
    zoom = min(width / source_width, height / source_height)
    shown_width = min(width, round(source_width * zoom))
    shown_height = min(height, round(source_height * zoom))
    depth = depth_for(len(palette))
    body = bytearray(header(chart, width, height, palette, zoom))
    body += b"\x1a\x00" + bytes([depth])
    row_runs = [list(runs_of(row)) for row in rows]
    fill = rows[0][0]
    offsets = []
    for y in range(height):
        if y < shown_height:
            runs = row_runs[y * source_height // shown_height]
            if shown_width != source_width:
                runs = scaled_runs(runs, source_width, shown_width)
            if shown_width < width:
                runs = runs + [(fill, width - shown_width)]
        else:
            runs = [(fill, width)]
        offsets.append(len(body))
        body += varint(y + 1)
        for value, length in runs:
            body += run_bytes(value, length, depth)
        body.append(0)
    index_offset = len(body)
    for offset in offsets:
        body += offset.to_bytes(4, "big")
    body += index_offset.to_bytes(4, "big")
    with open(out, "wb") as f:
        f.write(body)


if __name__ == "__main__":
    main(sys.argv)
