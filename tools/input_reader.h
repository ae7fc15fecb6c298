#pragma once

#include <string>
#include <string_view>

#include "tools/output_buffer.h"

// The input of the commands that read NMEA: a file, standard input ("-") or a network source
// (tcp://HOST:PORT, udp://:PORT, gpsd://HOST[:PORT]), read in large pieces until the end, until
// the run is done or until the seconds run out.
namespace tools {

class InputRun {
  public:
    virtual ~InputRun() = default;
    // The next piece of received text.
    virtual void Take(std::string_view text) = 0;
    // No more text is wanted (a --count reached).
    virtual bool Done() const = 0;
    // Network streams: a line feed alone ends a sentence.
    virtual void SetLineFeedEnds(bool on) = 0;
    // The input ended (or was left); the run prints what it kept for the end.
    virtual void Finish() = 0;
};

// Reads `file` into `run`; `seconds` limits a network source (0: no limit). Returns 0, 1 when
// the input cannot be read (the reason on standard error, after flushing `out`), 2 for a source
// that is none.
int ReadInput(const std::string& file, double seconds, InputRun& run, OutputBuffer& out);

}  // namespace tools
