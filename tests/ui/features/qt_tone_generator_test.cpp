// The stream the sound output pulls: queued tones first, then silence, so
// that the output never runs dry between steps; and the generator on this
// computer, whether or not it has a sound output.
#include <QApplication>

#include <gtest/gtest.h>

#include "qt_tone_generator.h"

namespace tovel::testing {
namespace {

TEST(ToneStreamTest, GivesTheQueuedSamplesThenSilence) {
    ToneStream stream;
    stream.append(QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 10));
    char out[16];
    std::fill(std::begin(out), std::end(out), '\x55');
    ASSERT_EQ(stream.read(out, 16), 16);
    EXPECT_EQ(QByteArray(out, 10), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 10));
    EXPECT_EQ(QByteArray(out + 10, 6), QByteArray(6, '\0'));
    EXPECT_EQ(stream.silenceGiven(), 6);
    EXPECT_FALSE(stream.hasQueued());

    // Whole 16-bit samples only; a new tone ends the silence count.
    stream.append(QByteArray(4, '\x11'));
    EXPECT_EQ(stream.silenceGiven(), 0);
    ASSERT_EQ(stream.read(out, 3), 2);
    EXPECT_EQ(QByteArray(out, 2), QByteArray(2, '\x11'));
    stream.clear();
    EXPECT_FALSE(stream.hasQueued());
}

TEST(QtToneGeneratorTest, PlaysOrDoesNothingWhateverTheComputerHas) {
    QtToneGenerator generator;
    generator.playTone(1000, 20);
    generator.playTone(1500, 20);
    QApplication::processEvents();
    generator.stop();
    generator.stop();
    SUCCEED() << (generator.available() ? "with" : "without") << " a sound output";
}

}  // namespace
}  // namespace tovel::testing
