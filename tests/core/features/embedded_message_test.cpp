/*
 * Checks how a typed line of the embedded message is stored in its 16-character field, how a
 * stored line is shown, and how opening the window rewrites lines into the stored form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/embedded_message.h"

namespace tovel {
namespace {

// raw returns all 16 bytes, NULs and blanks included.
std::string messageLine(const DocumentRecord& record, int line) { return record.embeddedMessages[line].raw(); }

TEST(EmbeddedLine, ShortLinesEndInOneNulAndBlanksFullLinesStandAsTheyAre) {
    struct Case {
        const char* what;
        std::string typed;
        std::string stored;
    };
    // A line shorter than 16 gets one NUL after its text, then blanks. A full line gets no NUL and
    // a longer one is cut to 16. A cleared line is a NUL followed by 15 blanks.
    const std::vector<Case> cases = {
        {"16 characters", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"15 characters", "ABCDEFGHIJKLMNO", std::string("ABCDEFGHIJKLMNO\0", 16)},
        {"cleared", "", std::string("\0               ", 16)},
        {"with blanks", "A B", std::string("A B\0            ", 16)},
        {"more than the box takes", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
    };
    for (const Case& c : cases) {
        DocumentRecord record;
        storeEmbeddedLine(record, 2, c.typed);
        EXPECT_EQ(messageLine(record, 2), c.stored) << c.what;
        EXPECT_EQ(messageLine(record, 1), std::string(16, ' ')) << "other lines untouched";
    }
}

TEST(EmbeddedLine, ShowsTheTextUpToItsFirstNulWithoutTrailingBlanks) {
    DocumentRecord record;
    record.embeddedMessages[0].assign(std::string("AB\0CD           ", 16));
    record.embeddedMessages[1].assign("HELLO           ");
    record.embeddedMessages[2].assign(std::string("\0               ", 16));
    record.embeddedMessages[3].assign("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(embeddedLineText(record, 0), "AB");
    EXPECT_EQ(embeddedLineText(record, 1), "HELLO");
    EXPECT_EQ(embeddedLineText(record, 2), "");
    EXPECT_EQ(embeddedLineText(record, 3), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(embeddedLineText(record, 4), "");
}

TEST(EmbeddedLine, OpeningTheWindowRewritesLinesThatShowTextAndLeavesEmptyOnes) {
    DocumentRecord record;
    record.embeddedMessages[0].assign(std::string("AB\0CD           ", 16));
    record.embeddedMessages[1].assign("HELLO           ");
    record.embeddedMessages[2].assign(std::string(16, ' '));
    record.embeddedMessages[3].assign("\xB0\xA1\xB0\xA2 MHz" + std::string(7, ' '));
    EXPECT_TRUE(normaliseEmbeddedLines(record));
    EXPECT_EQ(messageLine(record, 0), std::string("AB\0             ", 16));
    EXPECT_EQ(messageLine(record, 1), std::string("HELLO\0          ", 16));
    EXPECT_EQ(messageLine(record, 2), std::string(16, ' ')) << "an empty line stays as it is";
    EXPECT_EQ(messageLine(record, 3), std::string("\xB0\xA1\xB0\xA2 MHz\0       ", 16)) << "bytes above 127 are kept";
    EXPECT_FALSE(normaliseEmbeddedLines(record)) << "the stored form is stable";
}

}  // namespace
}  // namespace tovel
