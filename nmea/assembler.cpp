#include "nmea/assembler.h"

#include <algorithm>

#include "nmea/byte_scan.h"

namespace nmea {

std::string_view SentenceType(std::string_view sentence) {
    if (sentence.size() <= 3) {
        return {};
    }
    return sentence.substr(3, 3);
}

std::size_t AppendWithin(std::string& buffer, std::string_view text, std::size_t bound) {
    if (buffer.size() + text.size() <= bound) {
        buffer.append(text);
        return 0;
    }
    const std::size_t count = buffer.size() + text.size() - bound;
    const std::size_t fromBuffer = std::min(count, buffer.size());
    buffer.erase(0, fromBuffer);
    buffer.append(text.substr(count - fromBuffer));
    return count;
}

void SentenceAssembler::Append(std::string_view text) {
    std::string& buffer = assembling_ ? incoming_ : commBuffer_;
    const std::size_t dropped = AppendWithin(buffer, text, kMaxWaiting);
    if (dropped == 0) {
        return;
    }
    dropped_ += dropped;
    // What is left starts somewhere in a sentence: the one open before it is no part of it.
    if (assembling_) {
        incomingCut_ = true;
    } else {
        AbandonOpenSentence();
    }
}

void SentenceAssembler::AbandonOpenSentence() {
    if (inSentence_) {
        dropped_ += sentenceText_.size();
    }
    inSentence_ = false;
    overlong_ = false;
}

void SentenceAssembler::Reset() {
    if (assembling_) {
        // A handler's view into the text being assembled must stay valid: the rest is only
        // skipped.
        consumed_ = text_.size();
        incoming_.clear();
    } else {
        commBuffer_.clear();
        consumed_ = 0;
    }
    inSentence_ = false;
    startInBuffer_ = false;
    overlong_ = false;
    incomingCut_ = false;
    dropped_ = 0;
}

void SentenceAssembler::AssembleSentences() {
    AssembleText({});
}

void SentenceAssembler::AssembleText(std::string_view text) {
    assembling_ = true;
    if (!commBuffer_.empty()) {
        commBuffer_.append(text);
        text = {};
    }
    text_ = text.empty() ? std::string_view(commBuffer_) : text;
    while (true) {
        AssembleBuffer();
        KeepLastSentence();
        commBuffer_.clear();
        consumed_ = 0;
        if (incoming_.empty()) {
            break;
        }
        if (incomingCut_) {
            AbandonOpenSentence();
            incomingCut_ = false;
        }
        commBuffer_.swap(incoming_);
        text_ = commBuffer_;
    }
    text_ = {};
    assembling_ = false;
}

// The character rules, applied a run at a time: outside a sentence everything up to the next
// "$" or "!" is dropped; inside one, everything up to the next "$", "!" or carriage return (or
// line feed, when those end sentences too) belongs to it.
void SentenceAssembler::AssembleBuffer() {
    while (consumed_ < text_.size()) {
        const char* rest = text_.data() + consumed_;
        std::size_t length = text_.size() - consumed_;
        if (overlong_) {
            const std::size_t run = StopOf(rest, length);
            dropped_ += run;
            consumed_ += run;
            overlong_ = run == length;
            continue;
        }
        if (!inSentence_) {
            // After a CR LF the next start is mostly the second character.
            std::size_t start = IsSentenceStart(rest[0]) ? 0
                                : length > 1 && IsSentenceStart(rest[1])
                                    ? 1
                                    : scan::FindSentenceStart(rest, length);
            if (start == length) {
                consumed_ = text_.size();
                break;
            }
            sentenceStart_ = consumed_ + start;
            consumed_ = sentenceStart_ + 1;
            startInBuffer_ = true;
            inSentence_ = true;
            continue;
        }
        std::size_t run = StopOf(rest, length);
        bool restart = run < length && IsSentenceStart(rest[run]);
        std::size_t open = startInBuffer_ ? consumed_ - sentenceStart_ : sentenceText_.size();
        if (open + run > kMaxSentenceLength) {
            inSentence_ = false;  // the stop character, if any, is handled outside a sentence
            startInBuffer_ = false;
            dropped_ += open + run;
            overlong_ = run == length;  // the run goes on in later text
            consumed_ += run;
            continue;
        }
        if (run == length) {  // still open: completed by a later call
            if (!startInBuffer_) {
                sentenceText_.append(rest, run);
            }
            consumed_ += run;
            break;
        }
        if (restart) {
            sentenceStart_ = consumed_ + run;
            startInBuffer_ = true;
            consumed_ += run + 1;
            continue;
        }
        std::string_view sentence;
        if (startInBuffer_) {
            sentence = text_.substr(sentenceStart_, consumed_ + run - sentenceStart_);
        } else {
            sentenceText_.append(rest, run);
            sentence = sentenceText_;
        }
        consumed_ += run + 1;
        CompleteSentence(sentence);
    }
    if (inSentence_ && startInBuffer_) {
        KeepLastSentence();  // it may view sentenceText_
        sentenceText_.assign(text_.substr(sentenceStart_));
        startInBuffer_ = false;
    }
}

std::size_t SentenceAssembler::StopOf(const char* rest, std::size_t length) const {
    return lineFeedEnds_ ? scan::FindSentenceOrLineStop(rest, length)
                         : scan::FindSentenceStop(rest, length);
}

void SentenceAssembler::CompleteSentence(std::string_view sentence) {
    inSentence_ = false;
    startInBuffer_ = false;
    lastSentence_ = sentence;
    if (recorder_) {
        recorder_(sentence);
    }
    if (repeater_) {
        repeater_(sentence);
    }
    if (handler_) {
        handler_(sentence);
    }
}

void SentenceAssembler::KeepLastSentence() {
    if (lastSentence_.data() != lastText_.data()) {
        lastText_.assign(lastSentence_);
        lastSentence_ = lastText_;
    }
}

}  // namespace nmea
