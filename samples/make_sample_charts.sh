#!/bin/sh
# Writes the chart files of the two sample chart pictures with the program's own chart-file
# writer, from the calibration their maker measured (samples/README.md). The picture path has a
# folder, so the program looks for the picture beside the chart file wherever the two are moved.
#
#     sh samples/make_sample_charts.sh [VOYAGOTOOL]     (default: build/voyagotool)
set -eu
here=$(dirname "$0")
tool=${1:-build/voyagotool}

echo '{"Description":"Dutch coast sample","RefLat":53,"RefLon":3.8333333,"RefX":210,"RefY":271.02283,"Scale":13.100001,"BitmapPath":"samples/chartA-mercator.png"}' |
    "$tool" chart make "$here/chartA-mercator.CHT"
echo '{"Description":"IJmuiden to Egmond sample","RefLat":52.666668,"RefLon":4.3333335,"RefX":160,"RefY":150,"Scale":-40,"BitmapPath":"samples/chartB-linear.png"}' |
    "$tool" chart make "$here/chartB-linear.CHT"
"$tool" chart dump "$here/chartA-mercator.CHT"
"$tool" chart dump "$here/chartB-linear.CHT"
