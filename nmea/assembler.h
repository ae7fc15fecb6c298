#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Sentence assembly: received text is appended to CommBuffer in pieces of any size;
// AssembleSentences cuts it into NMEA sentences ("$" up to, not including, the carriage return)
// and hands each completed sentence to the recorder (while test recording is on) and then to the
// handler. Encapsulated sentences, which begin with "!" instead (AIS: !AIVDM, !AIVDO), are cut
// by the same rules: either start character begins a sentence and abandons an unfinished one.
namespace nmea {

// The dispatch type of a sentence: its characters 4 to 6 ("$" being character 1), so "$GPRMC,.."
// gives "RMC" whatever the talker. Shorter when the sentence is: "$GPR" gives "R", "$" gives "".
std::string_view SentenceType(std::string_view sentence);

inline bool IsSentenceStart(char c) {
    return c == '$' || c == '!';
}

// An encapsulated sentence ("!" and talker, such as !AIVDM): its payload is not fields of the
// "$" decoders, whatever its type letters say.
inline bool IsEncapsulated(std::string_view sentence) {
    return !sentence.empty() && sentence[0] == '!';
}

// A manufacturer's own sentence ("$P" and a maker code, such as Garmin's $PGRMB or $PGRMC): its
// characters 4 to 6 are part of the maker code, not a sentence type, so it is never decoded.
inline bool IsProprietary(std::string_view sentence) {
    return sentence.size() >= 2 && sentence[0] == '$' && sentence[1] == 'P';
}

// Receives each completed sentence: "$" (or "!"), talker, type, fields, "*" and checksum, no
// line end.
// The view is valid only during the call.
using SentenceHandler = std::function<void(std::string_view sentence)>;

// buffer = buffer followed by text, keeping at most `bound` characters: the oldest go first.
// Returns how many were dropped.
std::size_t AppendWithin(std::string& buffer, std::string_view text, std::size_t bound);

class SentenceAssembler {
  public:
    // A sentence that grows beyond this many characters without a carriage return is abandoned,
    // with the rest of its run: NMEA sentences are at most 82 characters, so it can only be line
    // noise.
    static constexpr std::size_t kMaxSentenceLength = 4096;
    // CommBuffer holds at most this many characters waiting for assembly: beyond it the oldest
    // are dropped (and the sentence they continued abandoned), so a source that sends faster
    // than the rectimer assembles costs no more memory than this.
    static constexpr std::size_t kMaxWaiting = 64 * 1024;

    SentenceAssembler() = default;
    explicit SentenceAssembler(SentenceHandler handler) : handler_(std::move(handler)) {}

    // CommBuffer = CommBuffer followed by text (the serial port and the test-file replay), the
    // oldest characters dropped beyond kMaxWaiting. Text appended by a handler waits in a second
    // buffer, bounded alike, until the current one is assembled, so the sentence a handler is
    // given stays where it is.
    void Append(std::string_view text);

    // The rectimer's work: runs until CommBuffer is empty. A sentence still open when the buffer
    // runs out stays in SentenceText and is completed by a later call. The handler and the
    // recorder may call Append (assembled in the same call) or Reset, but not AssembleSentences.
    void AssembleSentences();

    // Append(text) and AssembleSentences() in one, without copying `text` into CommBuffer when
    // CommBuffer is empty: for a reader that has the text in a buffer of its own.
    void AssembleText(std::string_view text);

    // What "Start communication" does: CommBuffer empty, InSentence false, nothing dropped.
    void Reset();

    // Characters dropped since the last Reset because of the bounds: the oldest waiting ones
    // beyond kMaxWaiting, with the open sentence they continued, and every character of a run
    // longer than kMaxSentenceLength, up to the character that ends it.
    std::uint64_t DroppedBytes() const { return dropped_; }

    // Network streams often end their lines with a line feed alone: while this is on, a line
    // feed ends a sentence as a carriage return does. Off (the serial port's rule) by default;
    // Reset leaves it as it is.
    void SetLineFeedEnds(bool on) { lineFeedEnds_ = on; }
    bool LineFeedEnds() const { return lineFeedEnds_; }

    // The decoders, usually; an empty handler decodes nothing.
    void SetHandler(SentenceHandler handler) { handler_ = std::move(handler); }

    // TestRecording: while a recorder is set, every completed sentence goes to it before it is
    // dispatched (recorded even when its type is not decoded, and "$" alone too).
    void SetRecorder(SentenceHandler recorder) { recorder_ = std::move(recorder); }
    void ClearRecorder() { recorder_ = nullptr; }
    bool TestRecording() const { return static_cast<bool>(recorder_); }

    // The NMEA output's "Repeat input": every completed sentence, as it was received, after the
    // recorder and before the handler; an empty repeater repeats nothing.
    void SetRepeater(SentenceHandler repeater) { repeater_ = std::move(repeater); }

    // Received characters not yet assembled, oldest first (outside AssembleSentences).
    std::string_view CommBuffer() const { return std::string_view(commBuffer_).substr(consumed_); }
    // The sentence being assembled, or the last completed one once InSentence is false.
    std::string_view SentenceText() const { return inSentence_ ? sentenceText_ : lastSentence_; }
    // The last completed sentence, whatever is open after it (outside AssembleSentences).
    std::string_view LastSentence() const { return lastSentence_; }
    bool InSentence() const { return inSentence_; }

  private:
    void AssembleBuffer();
    void AbandonOpenSentence();
    // Where the run at `rest` stops: at a sentence start, a carriage return (or line feed) or
    // its end.
    std::size_t StopOf(const char* rest, std::size_t length) const;
    void CompleteSentence(std::string_view sentence);
    // Copies the last completed sentence out of text_ before that is reused.
    void KeepLastSentence();

    std::string commBuffer_;
    std::string_view text_;     // while assembling: commBuffer_, or the text given to AssembleText
    std::size_t consumed_ = 0;  // characters of text_ already handled
    std::string incoming_;      // appended while assembling
    bool assembling_ = false;
    // The open sentence: in text_ from sentenceStart_ while it began in the text being
    // assembled (a complete one is handed over from there, uncopied), else in sentenceText_.
    bool startInBuffer_ = false;
    std::size_t sentenceStart_ = 0;
    std::string sentenceText_;
    std::string_view lastSentence_;  // in text_ while assembling, else in lastText_
    std::string lastText_;
    bool inSentence_ = false;
    bool lineFeedEnds_ = false;
    // An over-long run was abandoned and has not ended yet.
    bool overlong_ = false;
    // Characters were dropped from incoming_: the open sentence does not go on there.
    bool incomingCut_ = false;
    std::uint64_t dropped_ = 0;
    SentenceHandler handler_;
    SentenceHandler recorder_;
    SentenceHandler repeater_;
};

}  // namespace nmea
