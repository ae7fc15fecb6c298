// voyagotool: the command-line companion of VOYAGO. It runs recorded NMEA input through the
// same sentence assembly and decoders as the program and offers the position and course
// calculations, printing JSON lines for people and for black-box tests.
#include <cstdio>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "tools/arguments.h"
#include "tools/chart_commands.h"
#include "tools/commands.h"
#include "tools/output_buffer.h"

namespace {

constexpr int kUsageStatus = 2;
// Used when the command ran but its text could not be written.
constexpr int kOutputFailedStatus = 1;

// An empty reason prints the usage alone, without an error line.
int ShowUsage(const tools::ArgumentError& error) {
    if (!error.reason.empty()) {
        std::fprintf(stderr, "voyagotool: %s\n", error.reason.c_str());
    }
    std::string_view usage = tools::UsageText();
    std::fwrite(usage.data(), 1, usage.size(), stderr);
    return kUsageStatus;
}

// Commands that return nothing count as successful; the others hand back their own exit status.
int Run(const tools::ToolArguments& arguments, tools::OutputBuffer& out) {
    switch (arguments.command) {
        case tools::Command::Decode:
            return tools::RunDecode(arguments.decode, out);
        case tools::Command::Ais:
            return tools::RunAis(arguments.ais, out);
        case tools::Command::Course:
            tools::RunCourse(arguments.numbers, out);
            return 0;
        case tools::Command::EndPos:
            tools::RunEndPos(arguments.numbers, out);
            return 0;
        case tools::Command::ReadPos:
            tools::RunReadPos(arguments.boxes, arguments.suffix, out);
            return 0;
        case tools::Command::ShowPos:
            tools::RunShowPos(arguments.numbers, out);
            return 0;
        case tools::Command::WpDump:
            return tools::RunWpDump(arguments.file, out);
        case tools::Command::WpMake:
            return tools::RunWpMake(arguments.file, std::cin);
        case tools::Command::LogDump:
            return tools::RunLogDump(arguments.file, out);
        case tools::Command::Convert:
            return tools::RunConvert(arguments.convert, out);
    }
    // Reached only for a value that none of the cases names.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name. With argc 0 both ends are equal and the list is empty, so no pointer
    // passes the end. The views point into argv, which lasts as long as main.
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // This command gets no OutputBuffer, so its status is returned without a flush here.
    if (!args.empty() && args[0] == "chart") {
        return tools::RunChartCommand(std::span(args).subspan(1), std::cin);
    }
    // These three take their remaining arguments unparsed, so ParseArguments never sees them.
    if (!args.empty() && (args[0] == "track" || args[0] == "sheet" || args[0] == "steer")) {
        tools::OutputBuffer out(stdout);
        std::span<const std::string_view> rest = std::span(args).subspan(1);
        int status = args[0] == "track"   ? tools::RunTrack(rest, out)
                     : args[0] == "sheet" ? tools::RunSheet(rest, out)
                                          : tools::RunSteer(rest, out);
        // A failed write replaces whatever status the command returned.
        return out.Flush() ? status : kOutputFailedStatus;
    }
    tools::ArgumentError error;
    auto arguments = tools::ParseArguments(args, error);
    if (!arguments) {
        return ShowUsage(error);
    }
    tools::OutputBuffer out(stdout);
    int status = Run(*arguments, out);
    // OutputBuffer does not write on destruction, so without this call the text still collected
    // would be lost.
    if (!out.Flush()) {
        std::perror("voyagotool: writing the output");
        // The command's own failure takes precedence: a status of 2 stays 2, and only 0 turns into
        // 1.
        return status == 0 ? kOutputFailedStatus : status;
    }
    return status;
}
