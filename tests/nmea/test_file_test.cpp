/*
 * Records assembled sentences to a test file, replays the file and checks that the decoded values
 * come out the same. Live text enters an assembler by Append; AssembleSentences passes each
 * completed sentence to the recorder and to the decoders, whose results a Receiver keeps. On
 * replay NextText feeds the same assembler path, so only the source of the text differs. Further
 * tests cover line endings, overlong lines, the timing of disk syncs, failures to open, read and
 * write, and the companion tool run on a recorded file.
 */
#include "nmea/test_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "nav/calc.h"
#include "nav/goto_request.h"
#include "nmea/assembler.h"
#include "nmea/decoders.h"
#include "tests/nmea/decoder_fixture.h"
#include "tests/tools/tool_runner.h"

namespace {

namespace fs = std::filesystem;

// Owns a new folder under the system's temporary directory and removes it with all its content at
// the end of the test. Copying is deleted because a second owner would remove the folder while the
// first still used it. Declare it before recorders and readers, so that they are destroyed before
// the folder goes.
class TempFolder {
  public:
    TempFolder() {
        std::random_device random;
        // The random numbers keep test processes that run at the same time out of each other's
        // folders.
        path_ = fs::temp_directory_path() /
                ("voyago-tst-" + std::to_string(random()) + "-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // With an error_code remove_all does not throw on a file system error. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// Binary mode keeps CR and LF as they are in the file. A file that cannot be opened reads as an
// empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the caller opens it. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A receiver's stream as the serial port delivers it, in pieces that split sentences: noise
// before the first "$", types that are not decoded, a broken start, and "$" alone.
const std::vector<std::string> kReceivedPieces{
    "\xff\x01noise\r\n$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n"
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n$GPGGA,1235",
    "20,4807.040,N,01131.010,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n$GPVTG,054.7,T,034.4,M,005.5,N,"
    "010.2,K*48\r\n$GPR$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20\r\n",
    "$LCRMA,A,4807.050,N,01131.020,E,12345.6,23456.7,004.2,090.0,002.0,E*7C\r\n$\r\n"
    "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n",
};

// What assembly makes of kReceivedPieces, in order. The GGA sentence split between the first two
// pieces is whole, and the $GPR cut off by the next $ is missing. The lone $ counts as a completed
// sentence. Tests compare against this list by position, so a change to the pieces needs the same
// change here.
const std::vector<std::string> kCompletedSentences{
    "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74",
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
    "$GPGGA,123520,4807.040,N,01131.010,E,1,08,0.9,545.4,M,46.9,M,,*47",
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48",
    "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20",
    "$LCRMA,A,4807.050,N,01131.020,E,12345.6,23456.7,004.2,090.0,002.0,E*7C",
    "$",
    "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39",
};

// The format of a recording: each sentence followed by CR LF, with nothing before, between or
// after.
std::string RecordedFile(const std::vector<std::string>& sentences) {
    std::string bytes;
    for (const std::string& sentence : sentences) {
        bytes += sentence + "\r\n";
    }
    return bytes;
}

// The decoders' targets fed by an assembler, with every result kept.
struct Receiver : DecoderTargets {
    // context belongs to the base class and so exists before this member is made. The constructor
    // then replaces the handler with one that also keeps the results.
    nmea::SentenceAssembler assembler{nmea::DecoderHandler(context)};
    std::vector<nmea::DecodeResult> results;

    Receiver() {
        // The handler captures this, so a Receiver has to stay where it was built: a copied
        // handler would still write into the first one's results.
        assembler.SetHandler([this](std::string_view sentence) {
            results.push_back(nmea::DecodeSentence(context, sentence));
        });
    }

    // Every decoded value, label and counter, one per line.
    std::string Values() const {
        // One text lets a single comparison cover all the targets. Floating-point values are
        // printed with the stream's default of six significant digits, so smaller differences do
        // not show.
        std::ostringstream out;
        const nmea::NavState& s = state;
        out << s.FixTime << '\n'
            << s.FixDate << '\n'
            << s.LatText << '\n'
            << s.LonText << '\n'
            << s.SpeedKnots << '\n'
            << s.CourseTrue << '\n'
            << s.GpsVariation << '\n'
            << s.RmaTimeDiffA << '\n'
            << s.RmaTimeDiffB << '\n'
            << s.GgaQuality << '\n'
            << s.GgaSatellites << '\n'
            << s.GgaHdop << '\n'
            << s.GgaAltitude << '\n'
            << s.GgaAltitudeUnit << '\n'
            << s.GgaSeparation << '\n'
            << s.GgaSeparationUnit << '\n'
            << s.GgaAge << '\n'
            << s.GgaStation << '\n'
            << s.GgaPrevLat << '\n'
            << s.GgaPrevLon << '\n'
            << s.GgaPrevSeconds << '\n'
            << s.RmbXte << '\n'
            << s.RmbDestId << '\n'
            << s.RmbDestLatText << '\n'
            << s.RmbDestLonText << '\n'
            << s.RmbDestLat << '\n'
            << s.RmbDestLon << '\n'
            << s.RmbRange << '\n'
            << s.RmbBearing << '\n'
            << s.RmbClosing << '\n'
            << s.RmbArrival << '\n'
            << s.VtgTrueRef << '\n'
            << s.VtgKnotsRef << '\n'
            << s.VtgKmh << '\n'
            << s.VtgKmhRef << '\n'
            << settings.CurLat << ' ' << settings.CurLon << '\n'
            << go.GotoLat << ' ' << go.GotoLon << '\n'
            << labels.latitude << '\n'
            << labels.longitude << '\n'
            << labels.tijd << '\n'
            << labels.datum << '\n'
            << labels.course << '\n'
            << labels.speed << '\n';
        for (const nmea::SentenceCount* count :
             {&counters.RMC, &counters.RMB, &counters.RMA, &counters.GGA, &counters.VTG}) {
            out << count->Received << '/' << count->Discarded << '\n';
        }
        return out.str();
    }
};

// The replay tick by tick: one line per tick into CommBuffer, assembled once every `perSecond`
// lines as the one-second rectimer does.
void Replay(const fs::path& path, Receiver& receiver, int perSecond) {
    nmea::TestFileReader reader;
    nmea::TestFileError error;
    // A failed ASSERT_TRUE returns from Replay only; the caller goes on with a receiver that has
    // been fed nothing.
    ASSERT_TRUE(reader.Open(path, error)) << error.Number;
    int ticks = 0;
    while (!reader.AtEnd()) {
        receiver.assembler.Append(reader.NextText());
        if (++ticks % perSecond == 0) {
            receiver.assembler.AssembleSentences();
        }
    }
    // Takes the lines left over when the count is no multiple of perSecond. The recording of eight
    // sentences, replayed at ten lines a second, is assembled only here.
    receiver.assembler.AssembleSentences();
    EXPECT_FALSE(reader.Failed());
}

TEST(TestFileRecorder, WritesEveryCompletedSentenceAsTheAssemblyCompletesIt) {
    TempFolder folder;
    const fs::path path = folder / "VOYAGE.TST";
    Receiver live;
    nmea::TestFileRecorder recorder;
    nmea::TestFileError error;
    ASSERT_TRUE(recorder.Open(path, error));
    live.assembler.SetRecorder([&](std::string_view sentence) { recorder.Write(sentence); });

    std::vector<std::string> onDisk;  // what the file holds as each piece has been assembled
    for (const std::string& piece : kReceivedPieces) {
        live.assembler.Append(piece);
        live.assembler.AssembleSentences();
        onDisk.push_back(ReadBytes(path));  // written through, before the file is closed
    }

    // The first piece completes GSV and RMC. Its GGA is still open at that point and must not be
    // in the file yet.
    EXPECT_EQ(onDisk[0],
              RecordedFile({kCompletedSentences.begin(), kCompletedSentences.begin() + 2}));
    EXPECT_EQ(onDisk[2], RecordedFile(kCompletedSentences));
    EXPECT_FALSE(recorder.Failed());
}

TEST(TestFileRecorder, RecordThenReplayGivesTheSameDecodedValues) {
    TempFolder folder;
    const fs::path path = folder / "VOYAGE.TST";
    Receiver live;
    {
        nmea::TestFileRecorder recorder;
        nmea::TestFileError error;
        ASSERT_TRUE(recorder.Open(path, error));
        // The lambda refers to recorder, which ends with this block, so live must not assemble
        // anything afterwards.
        live.assembler.SetRecorder([&](std::string_view sentence) { recorder.Write(sentence); });
        for (const std::string& piece : kReceivedPieces) {
            live.assembler.Append(piece);
            live.assembler.AssembleSentences();
        }
    }

    // The decoded results must not depend on how many lines pile up between two assemblies.
    for (int perSecond : {1, 4, 10}) {
        Receiver replay;
        // RMA time and date and the GGA date come from the clock at replay time.
        replay.now = {2027, 1, 2, 3, 4, 5};
        Replay(path, replay, perSecond);
        EXPECT_EQ(replay.results, live.results) << perSecond;
        // RMA comes after RMC and GGA in the stream, so its clock time replaces the 12:35:20 that
        // GGA brought.
        EXPECT_EQ(replay.state.FixTime, "03:04:05");
        EXPECT_EQ(replay.state.FixDate, "02-01-27");
        replay.now = live.now;
        // The values that follow the clock have been checked above. They are now set equal, so
        // that Values can compare everything else in one go.
        replay.state.FixTime = live.state.FixTime;
        replay.state.FixDate = live.state.FixDate;
        replay.labels.tijd = live.labels.tijd;
        replay.labels.datum = live.labels.datum;
        EXPECT_EQ(replay.Values(), live.Values()) << perSecond;
    }
    // GSV, "$" and GSA were recorded and came back, and were ignored both times.
    EXPECT_EQ(std::count(live.results.begin(), live.results.end(), nmea::DecodeResult::Ignored), 3);
}

TEST(TestFileRecorder, AnEmptyRecordingGivesAnEmptyFileAndReplacesAnOldOne) {
    TempFolder folder;
    const fs::path path = folder / "EMPTY.TST";
    // With old content in place, a size of 0 proves that Open empties an existing file even when
    // nothing is written afterwards.
    WriteBytes(path, "$GPRMC,old*00\r\n");
    ASSERT_TRUE(nmea::TestFileExists(path));
    {
        nmea::TestFileRecorder recorder;
        nmea::TestFileError error;
        ASSERT_TRUE(recorder.Open(path, error));
    }
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(TestFileRecorder, ReportsWhyAFileCannotBeOpened) {
    TempFolder folder;
    nmea::TestFileRecorder recorder;
    nmea::TestFileError error;
    // Open does not create the missing parent folder, so the system's ENOENT comes back.
    EXPECT_FALSE(recorder.Open(folder / "missing" / "X.TST", error));
    EXPECT_EQ(error.Number, ENOENT);
    EXPECT_FALSE(recorder.IsOpen());
    EXPECT_FALSE(nmea::TestFileExists(folder / "missing" / "X.TST"));
}

TEST(TestFileRecorder, ForcesToDiskAtMostOnceASecondAndOnStop) {
    TempFolder folder;
    const fs::path path = folder / "SYNC.TST";
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    // The recorder asks this function for the time, so the test can let seconds pass without
    // waiting.
    nmea::TestFileRecorder recorder([&now] { return now; });
    nmea::TestFileError error;
    ASSERT_TRUE(recorder.Open(path, error));
    EXPECT_FALSE(recorder.Unsynced());

    // Ten lines within the second of opening: each is written through, none forced.
    std::string expected;
    // The writes fall at 0, 90 and so on up to 810 ms after opening. The clock then stands at 900
    // ms, and the 100 ms added below reach the full second exactly.
    for (int i = 0; i < 10; ++i) {
        const std::string line = "$GPGGA," + std::to_string(i) + "*00";
        ASSERT_TRUE(recorder.Write(line));
        expected += line + "\r\n";
        EXPECT_EQ(ReadBytes(path), expected);
        now += std::chrono::milliseconds(90);
    }
    EXPECT_TRUE(recorder.Unsynced());

    now += std::chrono::milliseconds(100);  // one second since the last sync
    ASSERT_TRUE(recorder.Write("$GPGGA,10*00"));
    EXPECT_FALSE(recorder.Unsynced());
    // One millisecond short of a second since the last sync, so this line reaches the file but
    // stays unsynced until Close.
    now += std::chrono::milliseconds(999);
    ASSERT_TRUE(recorder.Write("$GPGGA,11*00"));
    EXPECT_TRUE(recorder.Unsynced());

    recorder.Close();
    EXPECT_FALSE(recorder.Unsynced());
    EXPECT_EQ(ReadBytes(path), expected + "$GPGGA,10*00\r\n$GPGGA,11*00\r\n");
}

TEST(TestFileRecorder, AFullDiskStopsTheRecordingAndSaysWhy) {
    nmea::TestFileRecorder recorder;
    nmea::TestFileError error;
    // /dev/full is a Linux device that opens normally and fails writes with ENOSPC. The error
    // therefore shows at the first Write, which also closes the recorder; a later Write returns
    // false.
    ASSERT_TRUE(recorder.Open("/dev/full", error));
    EXPECT_FALSE(recorder.Write("$GPRMC,123519*00"));
    EXPECT_TRUE(recorder.Failed());
    EXPECT_EQ(recorder.LastError().Number, ENOSPC);
    EXPECT_FALSE(recorder.IsOpen());
    EXPECT_FALSE(recorder.Write("$GPRMC,123520*00"));
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> texts;  // what the ticks hand on, in order
};

TEST(TestFileReader, ReadsLinesEndedByCrLfLfOrCrAndAppendsCrLf) {
    // CR and LF each end a line, but CR LF together is one ending, so a CR can only be judged by
    // the character after it. The bytes CR LF, LF, CR before $A are thus three empty lines, and
    // each is handed on as a bare CR LF.
    const std::vector<LineCase> cases{
        {"CR LF", "$A\r\n$B\r\n", {"$A\r\n", "$B\r\n"}},
        {"LF alone", "$A\n$B\n", {"$A\r\n", "$B\r\n"}},
        {"CR alone", "$A\r$B\r", {"$A\r\n", "$B\r\n"}},
        {"mixed", "$A\r\n$B\n$C\r$D\r\n", {"$A\r\n", "$B\r\n", "$C\r\n", "$D\r\n"}},
        {"last line without ending", "$A\r\n$B", {"$A\r\n", "$B\r\n"}},
        {"empty lines", "\r\n\n\r$A\r\n", {"\r\n", "\r\n", "\r\n", "$A\r\n"}},
        {"LF CR is two endings", "$A\n\r$B", {"$A\r\n", "\r\n", "$B\r\n"}},
        {"text before the dollar", "junk $A*00\r\n", {"junk $A*00\r\n"}},
        {"empty file", "", {}},
    };
    TempFolder folder;
    for (const LineCase& c : cases) {
        const fs::path path = folder / "LINES.TST";
        WriteBytes(path, c.bytes);
        nmea::TestFileReader reader;
        nmea::TestFileError error;
        ASSERT_TRUE(reader.Open(path, error)) << c.name;
        std::vector<std::string> texts;
        // The limit of ten stops the loop if the end is never reported; the longest case has four
        // texts.
        while (!reader.AtEnd() && texts.size() < 10) {
            texts.push_back(reader.NextText());
        }
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_TRUE(reader.AtEnd()) << c.name;
        EXPECT_EQ(reader.NextText(), "") << c.name;
        EXPECT_FALSE(reader.Failed()) << c.name;
    }
}

TEST(TestFileReader, AnOverlongLineComesInPiecesWithTheSameCharacters) {
    TempFolder folder;
    const fs::path path = folder / "LONG.TST";
    // Two full pieces of x and five more, so the third piece holds those five and the VTG sentence
    // with its ending. CR LF may follow only the last piece: one added after a full piece would
    // break the line in two.
    const std::string longLine(nmea::TestFileReader::kMaxPiece * 2 + 5, 'x');
    WriteBytes(path, longLine + "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n");
    nmea::TestFileReader reader;
    nmea::TestFileError error;
    ASSERT_TRUE(reader.Open(path, error));
    std::vector<std::string> texts;
    while (!reader.AtEnd()) {
        texts.push_back(reader.NextText());
    }
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].size(), nmea::TestFileReader::kMaxPiece);
    std::string joined = texts[0] + texts[1] + texts[2];
    EXPECT_EQ(joined, longLine + "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n");
}

TEST(TestFileReader, AnOverlongLastLineWithoutEndingIsEndedLikeAShortOne) {
    TempFolder folder;
    const fs::path path = folder / "LONG.TST";
    const std::string vtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
    // The file ends exactly where a piece is full.
    const std::string line = std::string(nmea::TestFileReader::kMaxPiece - vtg.size(), 'x') + vtg;
    WriteBytes(path, line);
    nmea::TestFileReader reader;
    nmea::TestFileError error;
    ASSERT_TRUE(reader.Open(path, error));
    std::string joined;
    std::vector<std::string> sentences;
    nmea::SentenceAssembler assembler(
        [&](std::string_view sentence) { sentences.emplace_back(sentence); });
    while (!reader.AtEnd()) {
        std::string text = reader.NextText();
        joined += text;
        assembler.Append(text);
        assembler.AssembleSentences();
    }
    // A full piece normally means that the line goes on. Here nothing follows, and without the
    // added CR LF the assembler would keep the VTG sentence open and never hand it on.
    EXPECT_TRUE(joined == line + "\r\n");
    EXPECT_EQ(sentences, std::vector<std::string>{vtg});  // the last sentence is not lost
    EXPECT_FALSE(reader.Failed());
}

TEST(TestFileReader, ReportsWhyAFileCannotBeOpened) {
    TempFolder folder;
    nmea::TestFileReader reader;
    nmea::TestFileError error;
    EXPECT_FALSE(reader.Open(folder / "NONE.TST", error));
    EXPECT_EQ(error.Number, ENOENT);
    // A reader that did not open counts as being at the end, so a loop on AtEnd does not start.
    EXPECT_TRUE(reader.AtEnd());
}

TEST(TestFileReader, AReadErrorIsReportedNotTakenForTheEnd) {
    // A directory opens for reading but every read of it fails.
    TempFolder folder;
    nmea::TestFileReader reader;
    nmea::TestFileError error;
    ASSERT_TRUE(reader.Open(folder / ".", error));
    // AtEnd is true after a read error too, so that a loop on it stops. The caller has to ask
    // Failed to tell the error from a real end, as Replay does.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.LastError().Number, EISDIR);
}

// The sample voyage of samples/ replays with every checksum right and nothing discarded.
TEST(TestFileReader, TheSampleVoyageReplaysCleanly) {
    Receiver replay;
    // Has to be set before the replay, since sentences are decoded while the file is being read.
    replay.settings.VerifyChecksum = true;
    Replay(fs::path(VOYAGO_TEST_DATA) / ".." / ".." / "samples" / "IJMUIDEN.TST", replay, 10);
    const nmea::SentenceCounters& c = replay.counters;
    EXPECT_GE(c.RMC.Received, 100);
    // The voyage has one GGA and one VTG for each RMC.
    EXPECT_EQ(c.GGA.Received, c.RMC.Received);
    EXPECT_EQ(c.VTG.Received, c.RMC.Received);
    EXPECT_GE(c.RMB.Received, 20);
    EXPECT_EQ(c.RMC.Discarded + c.GGA.Discarded + c.VTG.Discarded + c.RMB.Discarded, 0);
    EXPECT_TRUE(replay.go.IsSet());  // the first RMB hands its waypoint to the go-to window
    // The voyage ends at its waypoint off Egmond aan Zee, 52°37'N 4°33'E.
    EXPECT_NEAR(replay.settings.CurLat, 52.617, 0.005);
    // 33 / 60 is 0.55 and 37 / 60 is 0.617; the tolerance of 0.005 degrees is 0.3 minutes.
    EXPECT_NEAR(replay.settings.CurLon, 4.55, 0.005);
}

// The companion tool reads a file as the recorder writes it: the same sentences, decoded in
// order, the undecoded ones reported as ignored.
TEST(TestFileRecorder, VoyagotoolDecodesARecordedFile) {
    TempFolder folder;
    const fs::path path = folder / "VOYAGE.TST";
    {
        Receiver live;
        nmea::TestFileRecorder recorder;
        nmea::TestFileError error;
        ASSERT_TRUE(recorder.Open(path, error));
        live.assembler.SetRecorder([&](std::string_view sentence) { recorder.Write(sentence); });
        for (const std::string& piece : kReceivedPieces) {
            live.assembler.Append(piece);
            live.assembler.AssembleSentences();
        }
    }
    // The recorder's block has ended, so the tool reads a finished file. The fixed clock keeps
    // values taken from the time of day the same on each run.
    tools_test::ToolRun run =
        tools_test::RunTool({"decode", "--clock", "2026-12-20T09:05:07", path.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = tools_test::Lines(run.out);
    ASSERT_EQ(lines.size(), kCompletedSentences.size());
    // In the order of kCompletedSentences: GSV, the lone $ and GSA are the ignored ones.
    const std::vector<std::string> results{"ignored", "decoded", "decoded", "decoded",
                                           "decoded", "decoded", "ignored", "ignored"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The member comes back as it stands in the JSON, with its quotes, so they are added to
        // the expected word.
        EXPECT_EQ(tools_test::JsonMember(lines[i], "result"), "\"" + results[i] + "\"") << i;
    }
    // The counters are running totals, so the last line holds them all although its own sentence,
    // GSA, was ignored.
    EXPECT_NE(lines.back().find(R"("RMC":{"Received":1,"Discarded":0})"), std::string::npos);
    // The last position in the stream is the 4807.050 of RMA: 48 + 7.050 / 60 = 48.1175. The
    // latitude in RMB is a destination and must not show here.
    EXPECT_NE(lines.back().find(R"("CurLat":48.1175)"), std::string::npos) << lines.back();
}

}  // namespace
