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
    with open(output, "wb") as out:
        for line in voyage.lines:
            out.write(line.encode("ascii") + b"\r\n")
    print("%s: %d sentences, %d fixes" % (output, len(voyage.lines), voyage.fixes))


if __name__ == "__main__":
    main()
