#!/usr/bin/env python3
"""Writes IJMUIDEN.TST, a sample test file for VOYAGO.

A yacht leaves IJmuiden on the Dutch coast between the pier heads, heads out to sea, turns north
and sails up the coast with a few course changes, then follows a leg to a waypoint off Egmond aan
Zee (52°37'N). All the way it keeps more than a nautical mile off the coast line of the sample
charts (check_sample_voyage.py measures it on their pictures). A receiver reports a fix every 15
seconds as GGA, RMC and VTG sentences, in the order receivers commonly send them, on the leg to
the waypoint also an RMB sentence, and every other fix a GSA sentence, which the program does not
decode. Every sentence has a correct checksum and the classic field layout (RMC with 11 commas,
VTG with 8), and every line ends with CR LF, as the program's own recorder writes.

Other ships are heard too, as an AIS receiver in the same stream would report them: !AIVDM
position reports (type 1) every 30 seconds and static and voyage data (type 5, two fragments)
every six minutes of a cargo ship leaving IJmuiden, a fishing boat coming in, and a ferry bound
for IJmuiden that crosses close ahead of the yacht on its way north, close enough (about 0.2 nm)
to raise the AIS alarm.

The file is the same on every run (a fixed random seed). Usage:

    python3 samples/make_sample_voyage.py [OUTPUT]
"""

import datetime
import math
import random
import sys
from pathlib import Path

START = datetime.datetime(2026, 6, 13, 9, 30, 0)
FIX_SECONDS = 15
VARIATION = 2.3  # degrees east at IJmuiden
MAX_TURN = 25.0  # degrees of heading change between two fixes


def minutes(lat_minutes, lon_minutes):
    """A position given as minutes north of 52°N and east of 4°E."""
    return 52 + lat_minutes / 60, 4 + lon_minutes / 60


HARBOUR_MOUTH = minutes(28.12, 32.30)  # between the pier heads, heading out
# (position, speed in knots on the way there)
COURSE = [
    (minutes(28.30, 30.90), 5.8),  # clear of the piers
    (minutes(29.60, 30.40), 6.0),  # turned north, well off the beach
    (minutes(31.80, 31.70), 6.2),  # north-north-east along the coast
]
LEG_START = COURSE[-1][0]
WAYPOINT = ("EGMOND", *minutes(37.00, 33.00))  # off Egmond aan Zee
LEG_SPEED = 6.4
ORIGIN = "IJMDN"


def checksum(body):
    value = 0
    for char in body:
        value ^= ord(char)
    return "%02X" % value


def sentence(body):
    return "$%s*%s" % (body, checksum(body))


def ais_sentences(fields, sequence):
    """The !AIVDM sentences (channel A) of one message given as (value, bits) and (text, chars)."""
    bits = ""
    for value, width in fields:
        if isinstance(value, str):
            for i in range(width):
                code = ord(value[i]) if i < len(value) else ord("@")
                bits += format(code - 64 if code >= 64 else code, "06b")
        else:
            bits += format(value % (1 << width), "0%db" % width)
    armoured = ""
    for at in range(0, len(bits), 6):
        value = int(bits[at:at + 6].ljust(6, "0"), 2)
        armoured += chr(value + 48 if value < 40 else value + 56)
    fill = (6 - len(bits) % 6) % 6
    pieces = [armoured[at:at + 60] for at in range(0, len(armoured), 60)]
    lines = []
    for number, piece in enumerate(pieces, 1):
        body = "AIVDM,%d,%d,%s,A,%s,%d" % (len(pieces), number,
                                           sequence if len(pieces) > 1 else "", piece,
                                           fill if number == len(pieces) else 0)
        lines.append("!%s*%s" % (body, checksum(body)))
    return lines


def ais_position(mmsi, lat, lon, speed, course, second):
    return ais_sentences([(1, 6), (0, 2), (mmsi, 30), (0, 4), (0, 8), (round(speed * 10), 10),
                          (1, 1), (round(lon * 600000), 28), (round(lat * 600000), 27),
                          (round(course * 10) % 3600, 12), (round(course) % 360, 9),
                          (second, 6), (0, 2), (0, 3), (0, 1), (0, 19)], 0)


def ais_static(mmsi, name, callsign, shiptype, destination, sequence):
    return ais_sentences([(5, 6), (0, 2), (mmsi, 30), (0, 2), (0, 30), (callsign, 7), (name, 20),
                          (shiptype, 8), (60, 9), (20, 9), (6, 6), (6, 6), (1, 4), (6, 4),
                          (13, 5), (14, 5), (0, 6), (45, 8), (destination, 20), (0, 1), (0, 1)],
                         sequence)


class Ship:
    """A vessel on a straight course at a steady speed, heard from `first` to `last` fix."""

    def __init__(self, mmsi, name, callsign, shiptype, destination, start, course, speed, first,
                 last):
        self.mmsi, self.name, self.callsign = mmsi, name, callsign
        self.shiptype, self.destination = shiptype, destination
        self.start, self.course, self.speed = start, course, speed
        self.first, self.last = first, last

    def lines(self, fix, time, sequence):
        if not self.first <= fix <= self.last:
            return []
        out = []
        if (fix - self.first) % 24 == 0:
            out += ais_static(self.mmsi, self.name, self.callsign, self.shiptype,
                              self.destination, sequence)
        if (fix - self.first) % 2 == 0:
            lat, lon = move(*self.start, self.course, self.speed * (fix - self.first) *
                            FIX_SECONDS / 3600)
            out += ais_position(self.mmsi, lat, lon, self.speed, self.course, time.second)
        return out


def add_traffic(voyage):
    """The other ships' sentences after the fixes they belong to."""
    fixes = len(voyage.track)
    crossing = int(fixes * 0.6)
    ferry_speed, ferry_course = 14.0, 135.0
    # 0.2 nm west of where the yacht is at the crossing, and 30 minutes back along its course.
    cross_lat, cross_lon = move(*voyage.track[crossing], 270.0, 0.2)
    before = 120
    ferry_start = move(cross_lat, cross_lon, ferry_course + 180,
                       ferry_speed * before * FIX_SECONDS / 3600)
    ships = [
        Ship(244123001, "NOORDZEE FERRY", "PD4421", 60, "IJMUIDEN", ferry_start, ferry_course,
             ferry_speed, crossing - before, crossing + 12),
        Ship(244567002, "IJMOND TRADER", "PE7710", 70, "IMMINGHAM", HARBOUR_MOUTH, 284.0, 11.0,
             20, fixes - 1),
        Ship(244890003, "IJM 27", "PF3301", 30, "IJMUIDEN", move(*HARBOUR_MOUTH, 262.0, 6.0),
             82.0, 7.0, 0, 190),
    ]
    lines = []
    for fix, (start, end) in enumerate(voyage.fix_lines):
        lines += voyage.lines[start:end]
        for number, ship in enumerate(ships):
            lines += ship.lines(fix, voyage.times[fix], (fix + number) % 10)
    voyage.lines = lines


def lat_field(lat):
    hemisphere = "N" if lat >= 0 else "S"
    lat = abs(lat)
    degrees = int(lat)
    return "%02d%06.3f" % (degrees, (lat - degrees) * 60), hemisphere


def lon_field(lon):
    hemisphere = "E" if lon >= 0 else "W"
    lon = abs(lon)
    degrees = int(lon)
    return "%03d%06.3f" % (degrees, (lon - degrees) * 60), hemisphere


def bearing_and_distance(lat1, lon1, lat2, lon2):
    """Course in degrees true and distance in nautical miles, plane sailing (short legs)."""
    north = (lat2 - lat1) * 60
    east = (lon2 - lon1) * 60 * math.cos(math.radians((lat1 + lat2) / 2))
    return math.degrees(math.atan2(east, north)) % 360, math.hypot(north, east)


def move(lat, lon, course, miles):
    lat2 = lat + miles * math.cos(math.radians(course)) / 60
    middle = math.radians((lat + lat2) / 2)
    return lat2, lon + miles * math.sin(math.radians(course)) / 60 / math.cos(middle)


def turn_towards(heading, wanted):
    difference = (wanted - heading + 540) % 360 - 180
    difference = max(-MAX_TURN, min(MAX_TURN, difference))
    return (heading + difference) % 360


class Voyage:
    def __init__(self):
        self.random = random.Random(1953)
        self.time = START
        self.lat, self.lon = HARBOUR_MOUTH
        self.heading = 282.0
        self.speed = 5.5
        self.lines = []
        self.fixes = 0
        self.track = []  # (lat, lon) of each fix
        self.times = []
        self.fix_lines = []  # the range of each fix's sentences in `lines`

    def sail(self, lat, lon, speed):
        """Steers to the point and reports a fix every FIX_SECONDS until it is reached."""
        while True:
            wanted, left = bearing_and_distance(self.lat, self.lon, lat, lon)
            step = self.speed * FIX_SECONDS / 3600
            if left <= max(step, 0.01):
                return
            self.step(turn_towards(self.heading, wanted), speed)

    def sail_leg(self, speed, leg):
        """Follows the leg to its waypoint with RMB sentences until the waypoint is reached."""
        while True:
            wanted, left = bearing_and_distance(self.lat, self.lon, leg[1], leg[2])
            if left <= max(self.speed * FIX_SECONDS / 3600, 0.01):
                return
            self.step(turn_towards(self.heading, wanted), speed, leg)

    def step(self, heading, speed, leg=None):
        # Speed picks up gently; heading and speed wander a little as they do at sea.
        self.speed += max(-1.0, min(1.0, speed - self.speed))
        self.heading = heading
        self.lat, self.lon = move(self.lat, self.lon, self.heading, self.speed * FIX_SECONDS / 3600)
        self.time += datetime.timedelta(seconds=FIX_SECONDS)
        over_ground = (self.heading + self.random.uniform(-2.0, 2.0)) % 360
        speed_over_ground = max(0.0, self.speed + self.random.uniform(-0.2, 0.2))
        self.report(over_ground, speed_over_ground, leg)

    def report(self, course, speed, leg):
        # The receiver's position wanders by a metre or two.
        lat = self.lat + self.random.uniform(-1.5, 1.5) / 1852 / 60
        lon = self.lon + self.random.uniform(-1.5, 1.5) / 1852 / 60 / math.cos(math.radians(lat))
        lat_text, ns = lat_field(lat)
        lon_text, ew = lon_field(lon)
        hhmmss = self.time.strftime("%H%M%S")
        ddmmyy = self.time.strftime("%d%m%y")
        self.fixes += 1
        first_line = len(self.lines)
        self.track.append((self.lat, self.lon))
        self.times.append(self.time)
        self.lines.append(sentence("GPGGA,%s.00,%s,%s,%s,%s,1,%02d,0.9,%.1f,M,46.2,M,," % (
            hhmmss, lat_text, ns, lon_text, ew, 8 + self.fixes % 3,
            2.0 + self.random.uniform(-0.8, 0.8))))
        if self.fixes % 2 == 1:
            satellites = [3, 6, 7, 9, 14, 16, 19, 22, 27]
            ids = ",".join("%02d" % s for s in satellites) + "," * (12 - len(satellites))
            self.lines.append(sentence("GPGSA,A,3,%s,1.8,0.9,1.6" % ids))
        self.lines.append(sentence("GPRMC,%s,A,%s,%s,%s,%s,%05.1f,%05.1f,%s,%05.1f,E" % (
            hhmmss, lat_text, ns, lon_text, ew, speed, course, ddmmyy, VARIATION)))
        magnetic = (course - VARIATION) % 360
        self.lines.append(sentence("GPVTG,%05.1f,T,%05.1f,M,%05.1f,N,%05.1f,K" % (
            course, magnetic, speed, speed * 1.852)))
        if leg is not None:
            self.lines.append(self.rmb(leg, course, speed))
        self.fix_lines.append((first_line, len(self.lines)))

    def rmb(self, leg, course, speed):
        name, lat, lon = leg
        start_lat, start_lon = LEG_START
        leg_course, _ = bearing_and_distance(start_lat, start_lon, lat, lon)
        bearing, distance = bearing_and_distance(self.lat, self.lon, lat, lon)
        from_start, run = bearing_and_distance(start_lat, start_lon, self.lat, self.lon)
        xte = run * math.sin(math.radians(from_start - leg_course))
        steer = "L" if xte > 0 else "R"  # right of the track: steer left
        closing = speed * math.cos(math.radians(course - bearing))
        lat_text, ns = lat_field(lat)
        lon_text, ew = lon_field(lon)
        return sentence("GPRMB,A,%.2f,%s,%s,%s,%s,%s,%s,%s,%05.1f,%05.1f,%05.1f,V" % (
            abs(xte), steer, ORIGIN, name, lat_text, ns, lon_text, ew, distance, bearing, closing))


def main():
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("IJMUIDEN.TST")
    voyage = Voyage()
    voyage.report(voyage.heading, voyage.speed, None)  # the first fix, at the harbour mouth
    for (lat, lon), speed in COURSE:
        voyage.sail(lat, lon, speed)
    voyage.sail_leg(LEG_SPEED, WAYPOINT)
    add_traffic(voyage)
    with open(output, "wb") as out:
        for line in voyage.lines:
            out.write(line.encode("ascii") + b"\r\n")
    print("%s: %d sentences, %d fixes" % (output, len(voyage.lines), voyage.fixes))


if __name__ == "__main__":
    main()
