// Reads NMEA 0183 sentences, one a line, from standard input and prints for each one JSON line:
// {"sentence", "values": {path: value}} with SignalK's parsed values, or {"sentence", "error"}
// when the parser refuses the sentence (as it does for a void APB or XTE). The tests compare
// these values with the go-to window's figures.
'use strict';
const Parser = require('@signalk/nmea0183-signalk');
const readline = require('readline');

const parser = new Parser();
const lines = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
lines.on('line', (line) => {
  const sentence = line.replace(/\r$/, '');
  if (sentence === '') {
    return;
  }
  let result = { sentence };
  try {
    const delta = parser.parse(sentence);
    const values = {};
    if (delta !== null) {
      for (const update of delta.updates) {
        for (const entry of update.values) {
          values[entry.path] = entry.value;
        }
      }
    }
    result.values = values;
  } catch (error) {
    result.error = error.message;
  }
  console.log(JSON.stringify(result));
});
