// The prompt-tone window on its own: what it shows, what a choice stores, the
// refused choices, the keys, playback on virtual time, the bar graph, and the
// edited pattern in the radio's memory image.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "base/language.h"
#include "document/channel_table.h"
#include "document/defaults.h"
#include "features/frm_tone_tips.h"
#include "link/image_codec.h"
#include "link/image_map.h"
#include "support/scripted_prompt.h"
#include "support/virtual_clock.h"

namespace tovel::testing {
namespace {

// What the window's tone generator was asked to do; it outlives the window.
struct GeneratorLog {
    // available() reports this flag, so a test can clear it to act as a machine without sound
    // output.
    bool hasOutput = true;
    // Each playTone call is recorded in order; silent steps never appear here.
    std::vector<std::pair<int, int>> tones;  // frequency, duration
    // Counts stop calls; starting playback and closing the window each add to it.
    int stops = 0;
};

// Records every call into a GeneratorLog owned by the test, because the window owns and deletes
// the generator itself.
class LoggingGenerator : public ToneGenerator {
public:
    explicit LoggingGenerator(GeneratorLog& log) : log_(log) {}
    bool available() const override { return log_.hasOutput; }
    void playTone(int frequencyHz, int milliseconds) override { log_.tones.push_back({frequencyHz, milliseconds}); }
    void stop() override { ++log_.stops; }

private:
    GeneratorLog& log_;
};

// A timer on the test's virtual clock that the window may own.
class OwnedTimer : public Timer {
public:
    // The wrapped VirtualTimer runs on the test's clock, so playback advances only when runMs
    // moves that clock.
    explicit OwnedTimer(VirtualClock& clock) : timer_(clock) {}
    void start(int milliseconds) override { timer_.start(milliseconds); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    void setCallback(std::function<void()> callback) override { timer_.setCallback(std::move(callback)); }

private:
    VirtualTimer timer_;
};

// The window on a new document (patterns 1 ... 5 usable, channels 1 and 521),
// with language texts "T<id>", except that silence reads 静音 so that a
// character above code 127 has an entry it could select.
class ToneTipsTest : public ::testing::Test {
protected:
    // Writes [Msg] 9000 to 9100 and [TONETIPS] 29000 to 29200 as T and the id, plus 29201, and
    // then builds the messenger, a new document from defaults and the channel store, in that
    // order.
    ToneTipsTest() {
        const std::filesystem::path dir = folder.path().toStdString();
        std::ofstream out(dir / "english.ini");
        out << "[Msg]\n";
        for (int id = 9000; id <= 9100; ++id) out << id << "=T" << id << "\n";
        out << "[TONETIPS]\n";
        for (int id = 29000; id <= 29200; ++id) out << id << "=T" << id << "\n";
        out << "29201=静音\n";
        // The stream is closed so the file is complete on disk before LanguageTable reads it.
        out.close();
        texts = std::make_unique<LanguageTable>(dir, "english.ini");
        messages = std::make_unique<Messenger>(prompt, texts->lookup());
        applyDefaults(session, CivilDate{2026, 12, 12});
        store = std::make_unique<ChannelStore>(session, *messages);
    }
    // window is null here when a test has already closed and deleted it.
    ~ToneTipsTest() override { delete window.data(); }

    FrmToneTips* Open() {
        // Each window gets a fresh timer on clock and a generator that writes into log.
        window = new FrmToneTips(session, *store, *texts, *messages, std::make_unique<OwnedTimer>(clock),
                                 std::make_unique<LoggingGenerator>(log));
        window->show();
        QApplication::processEvents();
        return window;
    }
    template <class T>
    T* Child(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QComboBox* combo(const char* name) { return Child<QComboBox>(name); }
    // Picks an entry from the opened list, as the user does with the keys.
    void pickEntry(QComboBox* combo, int index) {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
    }
    void clickTab(int number) {
        auto* tabs = Child<QTabBar>("TabStrip1");
        // Tabs are numbered from 1 as on screen, so the click lands on the centre of tab number -
        // 1.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(number - 1).center());
    }
    void clickButton(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
    // The clock counts microseconds, so runMs(700) is runFor(700000).
    void runMs(Micros ms) { clock.runFor(ms * 1000); }
    RogerBeepPattern& storedPattern(int number) {
        // Patterns are numbered from 1 to match the tabs.
        return session.working.record.rogerBeepPatterns[static_cast<std::size_t>(number - 1)];
    }

    QTemporaryDir folder;
    std::unique_ptr<LanguageTable> texts;
    ScriptedPrompt prompt;
    std::unique_ptr<Messenger> messages;
    DocumentSession session;
    std::unique_ptr<ChannelStore> store;
    VirtualClock clock;
    GeneratorLog log;
    QPointer<FrmToneTips> window;
};

TEST_F(ToneTipsTest, OpensOnPatternOneWithTheTextsOfTheLanguageTable) {
    Open();
    EXPECT_EQ(window->windowTitle(), "T29000");
    auto* tabs = Child<QTabBar>("TabStrip1");
    // There are eight patterns, one tab each, labelled with text 29001 and the number.
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(0), "T29001 1");
    EXPECT_EQ(tabs->tabText(7), "T29001 8");
    EXPECT_EQ(window->currentPattern(), 1);
    EXPECT_EQ(Child<QLabel>("Label5_13")->text(), "T29113");
    EXPECT_EQ(Child<QPushButton>("CommandClose")->text(), "T9023");
    EXPECT_TRUE(Child<QPushButton>("CommandHelp")->isHidden());

    // Combo1_0 holds the passes and Combo2_0 the interval, while Combo3_n and Combo4_n hold the
    // tone and duration of steps[n]; the first frequency entry is silence.
    EXPECT_EQ(combo("Combo1_0")->count(), 11);
    EXPECT_EQ(combo("Combo1_0")->itemText(0), "T29200");
    EXPECT_EQ(combo("Combo2_0")->count(), 256);
    EXPECT_EQ(combo("Combo3_0")->count(), 217);
    EXPECT_EQ(combo("Combo3_0")->itemText(0), "静音");
    EXPECT_EQ(combo("Combo4_13")->count(), 256);
    // Pattern 1 of a new document: seven steps of 100 ms, 2100 Hz and silence by turns.
    EXPECT_EQ(combo("Combo1_0")->currentText(), "1");
    // The stored tone is a tenth of the frequency shown: 2100 here is tone 210, as the key test
    // checks.
    EXPECT_EQ(combo("Combo3_0")->currentText(), "2100");
    EXPECT_EQ(combo("Combo3_1")->currentText(), "静音");
    EXPECT_EQ(combo("Combo4_6")->currentText(), "100");
    EXPECT_EQ(combo("Combo4_7")->currentText(), "0");
}

TEST_F(ToneTipsTest, AChoiceIsStoredAtOnceInTheShownPattern) {
    Open();
    pickEntry(combo("Combo1_0"), 3);
    pickEntry(combo("Combo2_0"), 25);
    // frequencyEntryOfTone maps a stored tone to its list entry; tone 100 is stored back as 100,
    // and duration entry 12 is stored as 12.
    pickEntry(combo("Combo3_9"), frequencyEntryOfTone(100));
    pickEntry(combo("Combo4_9"), 12);
    EXPECT_EQ(storedPattern(1).repeatCount, 3);
    EXPECT_EQ(storedPattern(1).interval, 25);
    EXPECT_EQ(storedPattern(1).steps[9], (RogerBeepStep{100, 12}));

    const RogerBeepPattern first = storedPattern(1);
    // Pattern 4 shows its own values, and a change there leaves pattern 1 as it was copied before.
    clickTab(4);
    EXPECT_EQ(window->currentPattern(), 4);
    EXPECT_EQ(combo("Combo3_0")->currentText(), "640");
    EXPECT_EQ(combo("Combo4_0")->currentText(), "60");
    EXPECT_EQ(combo("Combo2_0")->currentText(), "0");
    pickEntry(combo("Combo4_0"), 7);
    EXPECT_EQ(storedPattern(4).steps[0].duration, 7);
    EXPECT_EQ(storedPattern(1), first);
}

TEST_F(ToneTipsTest, ShowingAPatternStoresSilenceForAToneWithoutAnEntry) {
    // Tone 20 would show 200 Hz, which the list lacks, so opening the tab rewrites the tone as 0
    // and keeps the duration of 10.
    storedPattern(2).steps[3] = {20, 10};  // 200 Hz is not offered
    Open();
    clickTab(2);
    EXPECT_EQ(combo("Combo3_3")->currentText(), "静音");
    EXPECT_EQ(storedPattern(2).steps[3], (RogerBeepStep{0, 10}));
}

TEST_F(ToneTipsTest, TheLastUsablePatternKeepsItsPassesAndChannelsMoveOffUnusableOnes) {
    // Patterns 3 to 5 are emptied and pattern 2 gets no passes, so pattern 1 is the only usable
    // one.
    for (int number = 3; number <= 5; ++number) storedPattern(number) = RogerBeepPattern{};
    storedPattern(2).repeatCount = 0;  // only pattern 1 is usable
    Open();
    auto* passes = combo("Combo1_0");
    // Entry 0 would leave pattern 1 without passes, so the choice is refused and 1 stays both
    // shown and stored.
    pickEntry(passes, 0);
    EXPECT_EQ(passes->currentText(), "1");
    EXPECT_EQ(storedPattern(1).repeatCount, 1);
    pickEntry(combo("Combo4_0"), 0);  // pattern 1 keeps other steps: stored
    EXPECT_EQ(storedPattern(1).steps[0].duration, 0);

    // With pattern 2 usable again, pattern 1 may go and channel 1 moves to 2.
    clickTab(2);
    // Passes entry 2 makes pattern 2 usable again, so pattern 1 may then drop to no passes.
    pickEntry(combo("Combo1_0"), 2);
    clickTab(1);
    pickEntry(combo("Combo1_0"), 0);
    EXPECT_EQ(storedPattern(1).repeatCount, 0);
    // Once pattern 1 is unusable, channel 1 and the common channel both use roger-beep entry 2.
    EXPECT_EQ(session.working.slots[*FindChannel(session.working, 1)].rogerBeepEntry, 2);
    EXPECT_EQ(session.working.record.optFeatures.commonChannel.rogerBeepEntry, 2);
}

TEST_F(ToneTipsTest, EnterMovesOnAndCharactersAboveCode127SelectNothing) {
    Open();
    combo("Combo1_0")->setFocus();
    // Return moves focus from the passes to the interval, step 1 tone, step 1 duration and step 2
    // tone.
    const char* chain[] = {"Combo2_0", "Combo3_0", "Combo4_0", "Combo3_1"};
    for (const char* next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), combo(next)) << next;
    }
    // 静 would select the silence entry of step 1 (2100 Hz) by its first character.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("静"));
    QApplication::sendEvent(combo("Combo3_0"), &wide);
    // The key is refused, so step 1 stays at 2100 Hz, stored as tone 210.
    EXPECT_EQ(combo("Combo3_0")->currentText(), "2100");
    EXPECT_EQ(storedPattern(1).steps[0].tone, 210);
}

TEST_F(ToneTipsTest, PlayRunsOnTheTimerAndStopEndsIt) {
    Open();
    auto* play = Child<QPushButton>("Command1_0");
    // Pattern 1 alternates 2100 Hz and silence over seven 100 ms steps, so only four tones play
    // and the button stays disabled until 700 ms have passed.
    clickButton("Command1_0");
    EXPECT_FALSE(play->isEnabled());
    runMs(699);
    EXPECT_FALSE(play->isEnabled());
    runMs(1);  // seven steps of 100 ms, one pass, no pause
    EXPECT_TRUE(play->isEnabled());
    EXPECT_EQ(log.tones, (std::vector<std::pair<int, int>>{{2100, 100}, {2100, 100}, {2100, 100}, {2100, 100}}));

    log.tones.clear();
    clickButton("Command1_0");
    // Stop comes at 150 ms, after the first tone and inside the silent second step, and nothing
    // more plays later.
    runMs(150);
    clickButton("Command2_0");
    EXPECT_TRUE(play->isEnabled());
    runMs(2000);
    EXPECT_EQ(log.tones.size(), 1u);
}

TEST_F(ToneTipsTest, PlayWithNothingToPlayOrNoSoundOutput) {
    Open();
    clickTab(6);  // no steps
    clickButton("Command1_0");
    // With no steps, Play does nothing: no message appears and the button stays enabled.
    EXPECT_TRUE(Child<QPushButton>("Command1_0")->isEnabled());
    EXPECT_TRUE(prompt.ids().empty());

    clickTab(1);
    log.hasOutput = false;
    clickButton("Command1_0");
    // Without sound output, Play shows message 29008 and starts nothing.
    EXPECT_EQ(prompt.ids(), std::vector<int>{29008});
    EXPECT_EQ(prompt.texts.back(), "T29008");
    EXPECT_TRUE(Child<QPushButton>("Command1_0")->isEnabled());
    EXPECT_TRUE(log.tones.empty());
}

TEST_F(ToneTipsTest, AnotherTabDuringPlaybackGoesOnWithItsSteps) {
    Open();
    clickButton("Command1_0");
    runMs(50);
    clickTab(3);  // 1700 and 900 Hz by turns, 30 ms each
    runMs(2000);
    // Playback goes on in pattern 3 at the next step, step 2, instead of starting over.
    ASSERT_GE(log.tones.size(), 3u);
    EXPECT_EQ(log.tones[0], (std::pair<int, int>{2100, 100}));
    EXPECT_EQ(log.tones[1], (std::pair<int, int>{900, 30}));  // step 2 of pattern 3
    EXPECT_EQ(log.tones[2], (std::pair<int, int>{1700, 30}));
}

TEST_F(ToneTipsTest, ClosingStopsPlayback) {
    Open();
    clickButton("Command1_0");
    clickButton("CommandClose");
    // Runs the pending deferred deletion, so the closed window is gone before the checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_GE(log.stops, 2);  // one as play started, one as the window went
    runMs(2000);
    // Only the tone started before Close was ever logged.
    EXPECT_EQ(log.tones.size(), 1u);
}

TEST_F(ToneTipsTest, TheBarsAreRedForOddAndBlueForEvenSteps) {
    // Two steps of 10 and 30 share the width as 10 : 30, so step 1 covers the first quarter and
    // step 2 the rest.
    storedPattern(1) = RogerBeepPattern{};
    storedPattern(1).repeatCount = 1;
    storedPattern(1).steps[0] = {200, 10};
    storedPattern(1).steps[1] = {200, 30};
    Open();
    auto* graph = Child<PatternGraph>("Picture1_0");
    const QImage picture = graph->grab().toImage();
    const QRect inside = graph->contentsRect();
    // 100 / 15 is integer division and gives 6, so the bars span the contents width less 12
    // pixels, starting 4 pixels in.
    const int width = inside.width() - 100 / 15 * 2;
    // The sample row is 10 pixels above the bottom, inside both bars.
    const int y = inside.bottom() - 10;
    auto colourAt = [&](double share) { return picture.pixelColor(inside.left() + 4 + int(share * width), y); };
    EXPECT_EQ(colourAt(0.125), QColor(255, 0, 0));  // the middle of the first quarter
    EXPECT_EQ(colourAt(0.625), QColor(0, 0, 255));  // the middle of the other three quarters
    EXPECT_EQ(picture.pixelColor(inside.center().x(), inside.top() + 2), QColor(Qt::white));  // above the bars

    // A change redraws at once.
    pickEntry(combo("Combo3_1"), 0);
    const QImage after = graph->grab().toImage();
    EXPECT_EQ(after.pixelColor(inside.left() + 4 + int(0.625 * width), y), QColor(Qt::white));
}

TEST_F(ToneTipsTest, AnEditedPatternGoesIntoTheRadioImage) {
    Open();
    clickTab(2);
    // Passes entry 3 and interval entry 25 are stored as 3 and 25, as the image checks show.
    pickEntry(combo("Combo1_0"), 3);
    pickEntry(combo("Combo2_0"), 25);
    pickEntry(combo("Combo3_0"), frequencyEntryOfTone(100));
    pickEntry(combo("Combo4_0"), 12);
    pickEntry(combo("Combo3_13"), frequencyEntryOfTone(255));
    pickEntry(combo("Combo4_13"), 255);

    MemoryImage image;
    image.prefillForTransfer();
    encodeImage(session, image);
    // Pattern 2 has index 1, so its block starts one stride past the first pattern's address, with
    // tone and duration bytes indexed by step.
    const int base = image_map::kRogerBeepPatterns.address + 1 * image_map::kRogerBeepStride;
    EXPECT_EQ(image[base + image_map::kRogerBeepTones + 0], 100);
    EXPECT_EQ(image[base + image_map::kRogerBeepDurations + 0], 12);
    EXPECT_EQ(image[base + image_map::kRogerBeepTones + 13], 255);
    EXPECT_EQ(image[base + image_map::kRogerBeepDurations + 13], 255);
    EXPECT_EQ(image[base + image_map::kRogerBeepRepeat], 3);
    EXPECT_EQ(image[base + image_map::kRogerBeepInterval], 25);
    // Step 2 keeps what the new document gave it: silence for 40 ms.
    EXPECT_EQ(image[base + image_map::kRogerBeepTones + 1], 0);
    // Those 40 ms are stored as 4.
    EXPECT_EQ(image[base + image_map::kRogerBeepDurations + 1], 4);
}

}  // namespace
}  // namespace tovel::testing
