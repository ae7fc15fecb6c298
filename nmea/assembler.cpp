#include "nmea/assembler.h"

#include <cstring>

#include "nmea/byte_scan.h"

namespace nmea {

std::string_view SentenceType(std::string_view sentence) {
    if (sentence.size() <= 3) {
        return {};
    }
    return sentence.substr(3, 3);
}

void SentenceAssembler::Reset() {
    commBuffer_.clear();
    consumed_ = 0;
    inSentence_ = false;
}

// The character rules, applied a run at a time: outside a sentence everything up to the next
// "$" is dropped; inside one, everything up to the next "$" or carriage return belongs to it.
// The buffer is re-read after every completed sentence because the handlers may append to it.
void SentenceAssembler::AssembleSentences() {
    while (consumed_ < commBuffer_.size()) {
        const char* rest = commBuffer_.data() + consumed_;
        std::size_t length = commBuffer_.size() - consumed_;
        if (!inSentence_) {
            const void* dollar = std::memchr(rest, '$', length);
            if (dollar == nullptr) {
                consumed_ = commBuffer_.size();
                break;
            }
            consumed_ += static_cast<std::size_t>(static_cast<const char*>(dollar) - rest) + 1;
            sentenceText_.assign(1, '$');
            inSentence_ = true;
            continue;
        }
        std::size_t run = scan::FindSentenceStop(rest, length);
        bool dollar = run < length && rest[run] == '$';
        if (sentenceText_.size() + run > kMaxSentenceLength) {
            inSentence_ = false;  // the stop character, if any, is handled outside a sentence
            consumed_ += run;
            continue;
        }
        sentenceText_.append(rest, run);
        consumed_ += run;
        if (consumed_ == commBuffer_.size()) {
            break;  // still open: completed by a later call
        }
        ++consumed_;
        if (dollar) {
            sentenceText_.assign(1, '$');
        } else {
            CompleteSentence();
        }
    }
    commBuffer_.clear();
    consumed_ = 0;
}

void SentenceAssembler::CompleteSentence() {
    if (recorder_) {
        recorder_(sentenceText_);
    }
    if (handler_) {
        handler_(sentenceText_);
    }
    inSentence_ = false;
}

}  // namespace nmea
