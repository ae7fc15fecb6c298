/*
 * Feeds raw receiver text to a message capture in chunks and checks the lines it shows, the number
 * it has counted and the sentence still open. Take uses up the caller's buffer, so tests refill it
 * before the next call. SetMaxLines goes before the first Take, because it sizes the area the
 * lines are placed in.
 */
#include "nmea/message_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Shown(const nmea::MessageCapture& capture) {
    return capture.MessageLines();
}

TEST(MessageCapture, ASentenceSplitBetweenTicksIsShownOnceWhole) {
    nmea::MessageCapture capture;
    capture.SetMaxLines(3);
    std::string buffer = "junk\n$GPRMC,123519,A,4807.0";
    capture.Take(buffer);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(capture.LineCount(), 0);
    EXPECT_EQ(capture.MessageLine(), "$GPRMC,123519,A,4807.0");

    // The first piece broke off inside the latitude, so 38 completes 4807.0 to 4807.038. $GPR is
    // dropped because a new $ comes before any line ending.
    buffer = "38,N*6A\r\n$GPR$GPVTG,054.7*48\r\n";
    capture.Take(buffer);
    EXPECT_EQ(Shown(capture),
              (std::vector<std::string>{"$GPRMC,123519,A,4807.038,N*6A", "$GPVTG,054.7*48", ""}));
    EXPECT_EQ(capture.LineCount(), 2);
    EXPECT_EQ(capture.MessageLine(), "");
}

TEST(MessageCapture, AFullAreaScrollsUpByOneLine) {
    nmea::MessageCapture capture;
    capture.SetMaxLines(3);
    std::string buffer = "$1\r\n$2\r\n$3\r\n";
    capture.Take(buffer);
    EXPECT_EQ(Shown(capture), (std::vector<std::string>{"$1", "$2", "$3"}));
    buffer = "$4\r\n";
    capture.Take(buffer);
    EXPECT_EQ(Shown(capture), (std::vector<std::string>{"$2", "$3", "$4"}));
    // Two sentences in one Take scroll twice: 2, 3, 4 becomes 3, 4, 5 and then 4, 5, 6. The count
    // stays at 3, the size of the area.
    buffer = "$5\r\n$6\r\n";
    capture.Take(buffer);
    EXPECT_EQ(Shown(capture), (std::vector<std::string>{"$4", "$5", "$6"}));
    EXPECT_EQ(capture.LineCount(), 3);
}

TEST(MessageCapture, AResizeEmptiesTheLinesButKeepsTheCount) {
    nmea::MessageCapture capture;
    capture.SetMaxLines(4);
    std::string buffer = "$1\r\n$2\r\n";
    capture.Take(buffer);
    capture.SetMaxLines(3);
    EXPECT_EQ(Shown(capture), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(capture.LineCount(), 2);
    buffer = "$3\r\n$4\r\n";
    capture.Take(buffer);
    // $3 goes below the two emptied lines; $4 then scrolls them up.
    EXPECT_EQ(Shown(capture), (std::vector<std::string>{"", "$3", "$4"}));
}

TEST(MessageCapture, NothingIsShownWhenNoLineFits) {
    nmea::MessageCapture capture;
    for (int maxLines : {0, -1}) {
        capture.SetMaxLines(maxLines);
        std::string buffer = "$GPRMC*00\r\n";
        capture.Take(buffer);
        EXPECT_TRUE(Shown(capture).empty());
    }
}

TEST(MessageCapture, ResetForgetsTheOpenSentenceAndTheCount) {
    nmea::MessageCapture capture;
    capture.SetMaxLines(2);
    std::string buffer = "$1\r\n$2\r\n$3\r\n$open";
    capture.Take(buffer);
    capture.Reset();
    EXPECT_EQ(capture.LineCount(), 0);
    EXPECT_FALSE(capture.InSentence());
    // After Reset no sentence is open, so rest has no $ in front of it and is dropped; $5 becomes
    // the first line.
    buffer = "rest\r\n$5\r\n";
    capture.Take(buffer);
    EXPECT_EQ(capture.LineCount(), 1);
    EXPECT_EQ(Shown(capture)[0], "$5");
}

TEST(MessageCapture, MaxLinesIsTheLinesThatFitLessOne) {
    struct Case {
        int height;
        int lineHeight;
        int32_t maxLines;
    };
    // The quotient is rounded to the nearest whole number before one is taken off: 307 / 15 is
    // 20.47 and gives 19, 308 / 15 is 20.53 and gives 20. 5 / 15 rounds to 0 and gives -1. A line
    // height of 0 gives 0.
    for (const Case& c : std::vector<Case>{
             {300, 15, 19}, {307, 15, 19}, {308, 15, 20}, {15, 15, 0}, {5, 15, -1}, {300, 0, 0}}) {
        EXPECT_EQ(nmea::MaxLinesFor(c.height, c.lineHeight), c.maxLines)
            << c.height << "/" << c.lineHeight;
    }
}

}  // namespace
