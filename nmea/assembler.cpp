#include "nmea/assembler.h"

#include "nmea/byte_scan.h"

namespace nmea {

std::string_view SentenceType(std::string_view sentence) {
    if (sentence.size() <= 3) {
        return {};
    }
    return sentence.substr(3, 3);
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
        std::size_t run = lineFeedEnds_ ? scan::FindSentenceOrLineStop(rest, length)
                                        : scan::FindSentenceStop(rest, length);
        bool restart = run < length && IsSentenceStart(rest[run]);
        std::size_t open = startInBuffer_ ? consumed_ - sentenceStart_ : sentenceText_.size();
        if (open + run > kMaxSentenceLength) {
            inSentence_ = false;  // the stop character, if any, is handled outside a sentence
            startInBuffer_ = false;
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
