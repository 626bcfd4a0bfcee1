// FrmOptFeatures on its own: what it shows for the stored values, what a
// change stores, the power levels, the decode-tone rule, the common-channel
// frame, the factory rows and the keyboard.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "channels/channel_editing.h"
#include "document/layout.h"
#include "feature_windows_fixture.h"
#include "features/frm_opt_features.h"

namespace tovel::testing {
namespace {

// openWindow sets factoryMode before Open, so the window is built with or without the factory
// rows.
class OptFeaturesWindow : public FeatureWindows {
protected:
    FrmOptFeatures* openWindow(bool factory) {
        settings.factoryMode = factory;
        return Open<FrmOptFeatures>();
    }
    QCheckBox* checkBox(QWidget* window, int n) { return Child<QCheckBox>(window, QStringLiteral("Check1_%1").arg(n)); }
    // Clicks 8 pixels from the left edge at half the box's height.
    void clickButton(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
};

TEST_F(OptFeaturesWindow, TheTimeOutTimerShowsTheNearestEntryAndKeepsWhatItCannotShow) {
    struct Case {
        int seconds;
        QString shown;
    };
    // 605 s shows the nearest entry, "600". Both 0 and 610 show the text entry E16040. No case may
    // change the stored seconds.
    for (const Case& c : {Case{0, "E16040"}, {600, "600"}, {605, "600"}, {610, "E16040"}}) {
        record().optFeatures.timeoutTimerSeconds = static_cast<int16_t>(c.seconds);
        FrmOptFeatures* window = openWindow(false);
        EXPECT_EQ(portCombo(window, 4)->currentText(), c.shown) << c.seconds;
        EXPECT_EQ(record().optFeatures.timeoutTimerSeconds, c.seconds) << "opening stores nothing";
        // Each case sets the value first and then opens a fresh window, so every opening reads the
        // value anew.
        window->close();
    }
}

TEST_F(OptFeaturesWindow, ShowsTheListsAndTheCaptionsOfTheLanguage) {
    FrmOptFeatures* window = openWindow(true);
    EXPECT_EQ(window->windowTitle(), "E16000");
    EXPECT_EQ(Child<QLabel>(window, "Label1_4")->text(), "E16005");
    // "Step" is fixed text and does not come from the language file, unlike the other captions.
    EXPECT_EQ(Child<QLabel>(window, "Label1_41")->text(), "Step");
    EXPECT_EQ(checkBox(window, 7)->text(), "E16027");
    EXPECT_EQ(Child<QPushButton>(window, "CommandClose")->text(), "E9023");
    EXPECT_TRUE(Child<QPushButton>(window, "CommandHelp")->isHidden());
    EXPECT_EQ(entriesOf(portCombo(window, 42)), (QStringList{"E15054", "E15055"}));
    EXPECT_EQ(entriesOf(portCombo(window, 41)), (QStringList{"5 KHz", "10 KHz", "100 KHz", "1 MHz"}));
    EXPECT_EQ(entriesOf(portCombo(window, 37)), (QStringList{"E15030", "+100K", "-100K"}));
    EXPECT_EQ(entriesOf(portCombo(window, 47)), (QStringList{"E26030", "E26031"}));
    // The decode-tone list holds 265 entries, with the "off" text E15030 first.
    EXPECT_EQ(portCombo(window, 29)->count(), 265);
    EXPECT_EQ(portCombo(window, 29)->itemText(0), "E15030");
    EXPECT_EQ(portCombo(window, 4)->count(), 41);
}

TEST_F(OptFeaturesWindow, EachChangeIsStoredAtOnceInItsOwnField) {
    record().optFeatures.commonDataEnabled = 1;
    FrmOptFeatures* window = openWindow(true);
    // The snapshot is updated one field at a time. Comparing whole records proves that each change
    // touched only its own field.
    DocumentRecord before = record();

    // Timer entry 2 stores 30 seconds.
    pickEntry(portCombo(window, 4), 2);
    before.optFeatures.timeoutTimerSeconds = 30;
    EXPECT_EQ(record(), before);
    pickEntry(portCombo(window, 48), 0);
    before.rogerBeepFunction = 0;
    EXPECT_EQ(record(), before);
    pickEntry(portCombo(window, 30), 60);
    before.optFeatures.commonChannel.txTone = 60;  // the decode tone does not follow
    EXPECT_EQ(common().txTone, 60);
    EXPECT_EQ(record(), before);
    clickButton(checkBox(window, 10));
    before.optFeatures.commonChannel.nbAnl = 1;
    EXPECT_EQ(record(), before);
    pickEntry(portCombo(window, 43), 1);
    before.optFeatures.commonChannel.modulation = 1;
    EXPECT_EQ(record(), before);
}

TEST_F(OptFeaturesWindow, OpeningStoresOnlyTheNormalisedPowerLevelsAndPowerOnMessage) {
    // Values the window cannot show, in displayed and hidden fields alike.
    OptFeatures& o = record().optFeatures;
    o.scanMode = 7;
    o.voicePrompt = 9;
    o.voxDelayIndex = 44;
    o.commonDataEnabled = 3;
    common().squelchMode = 5;
    common().pttIdBeginCode = 12;
    common().busyLockout = 6;
    common().rogerBeepEntry = 0;
    common().fmPower4wAllowed = common().fmPower15wAllowed = 1;
    common().fmPower55wAllowed = 0;
    common().fmPowerLevel = 2;
    // The message is "AB" padded with fourteen zero bytes. Opening stores it trimmed to "AB".
    o.powerOnMessage.assign(std::string("AB") + std::string(14, '\0'));
    DocumentRecord expected = record();
    // FM level 2 is stored while the 55 W allowance is off, and opening resets the level to 0.
    // Every other out-of-range value in the record stays as it was.
    expected.optFeatures.commonChannel.fmPowerLevel = 0;
    expected.optFeatures.powerOnMessage = "AB";

    FrmOptFeatures* window = openWindow(false);
    EXPECT_EQ(record(), expected);
    // Combo1_14 shows its first entry for a value it cannot show, yet it stores nothing.
    EXPECT_EQ(portCombo(window, 14)->currentIndex(), 0);
    EXPECT_FALSE(checkBox(window, 7)->isChecked()) << "a value above 1 shows unchecked";
}

TEST_F(OptFeaturesWindow, ThePowerListsOfferTheAllowedLevelsAndFollowTheAllowances) {
    record().optFeatures.commonDataEnabled = 1;
    common().amPower4wAllowed = common().amPower15wAllowed = 1;
    common().amPowerLevel = 1;
    common().fmPower4wAllowed = 0;
    common().fmPower15wAllowed = common().fmPower55wAllowed = 1;
    common().fmPowerLevel = 2;
    FrmOptFeatures* window = openWindow(true);
    // The AM list holds one entry per allowed level: with both allowances set, it shows two
    // entries, and level 1 shows the second.
    EXPECT_EQ(entriesOf(portCombo(window, 44)), (QStringList{"E15502", "E15503"}));
    EXPECT_EQ(portCombo(window, 44)->currentText(), "E15503");
    // FM with 15 W and 55 W allowed lists E15505 and E15508. Level 2 is shown at position 1, not
    // 2.
    EXPECT_EQ(entriesOf(portCombo(window, 45)), (QStringList{"E15505", "E15508"}));
    EXPECT_EQ(portCombo(window, 45)->currentText(), "E15508");

    // Position 0 of the FM list maps to level 1 through the allowed levels.
    pickEntry(portCombo(window, 45), 0);
    EXPECT_EQ(common().fmPowerLevel, 1) << "the level of the full list, not the position shown";

    // Check1_20 drops the AM level to 0. Check1_19 then clears both AM allowances, which leaves
    // one entry in the list.
    clickButton(checkBox(window, 20));
    EXPECT_EQ(common().amPowerLevel, 0);
    clickButton(checkBox(window, 19));
    EXPECT_EQ(common().amPower4wAllowed, 0);
    EXPECT_EQ(common().amPower15wAllowed, 0);
    EXPECT_EQ(entriesOf(portCombo(window, 44)), QStringList{"E15502"});
    EXPECT_EQ(common().amPowerLevel, 0);
}

TEST_F(OptFeaturesWindow, ThePowerPickersKeepTheLevelWhenTheLevelTextsAreAlike) {
    // With all texts empty, a lookup by text could not tell the entries apart. The stored level
    // shows the window maps by position: index 2 stays level 2, and index 1 stores 1.
    texts->setFileName("missing.ini");  // every text empty
    record().optFeatures.commonDataEnabled = 1;
    common().fmPower4wAllowed = common().fmPower15wAllowed = common().fmPower55wAllowed = 1;
    common().fmPowerLevel = 2;
    FrmOptFeatures* window = openWindow(true);
    EXPECT_EQ(portCombo(window, 45)->count(), 3);
    EXPECT_EQ(portCombo(window, 45)->currentIndex(), 2);
    EXPECT_EQ(common().fmPowerLevel, 2);
    pickEntry(portCombo(window, 45), 1);
    EXPECT_EQ(common().fmPowerLevel, 1);
}

TEST_F(OptFeaturesWindow, DecodeOffTurnsSquelchModeBackAndDropsTheToneLockoutEntry) {
    common().rxTone = 5;
    common().squelchMode = 1;
    common().busyLockout = 2;
    FrmOptFeatures* window = openWindow(false);
    QComboBox* busy = portCombo(window, 31);
    // Decode tone 5 with lockout 2 offers three entries, the third being E15033.
    EXPECT_EQ(entriesOf(busy), (QStringList{"E15030", "E15031", "E15033"}));
    EXPECT_EQ(busy->currentIndex(), 2);

    // Turning decoding off stores tone 0 and resets squelch mode 1 to 0. It also removes the third
    // lockout entry, so the combo shows nothing while the field keeps 2.
    pickEntry(portCombo(window, 29), 0);
    EXPECT_EQ(common().rxTone, 0);
    EXPECT_EQ(common().squelchMode, 0);
    EXPECT_EQ(entriesOf(busy), (QStringList{"E15030", "E15031"}));
    EXPECT_EQ(busy->currentIndex(), -1) << "the selected entry went";
    EXPECT_EQ(common().busyLockout, 2) << "the field keeps its value";

    // A decode tone of 7 brings back a third entry, but with the text E15032 instead of E15033.
    pickEntry(portCombo(window, 29), 7);
    EXPECT_EQ(common().rxTone, 7);
    EXPECT_EQ(entriesOf(busy), (QStringList{"E15030", "E15031", "E15032"}));
    pickEntry(busy, 1);
    EXPECT_EQ(common().busyLockout, 1);
}

TEST_F(OptFeaturesWindow, ClearingCommonDataDisablesTheWholeCommonChannelFrame) {
    record().optFeatures.commonDataEnabled = 1;
    FrmOptFeatures* window = openWindow(true);
    EXPECT_TRUE(portCombo(window, 29)->isEnabled());
    clickButton(checkBox(window, 7));
    EXPECT_EQ(record().optFeatures.commonDataEnabled, 0);
    // The frame and every control in it are disabled. The timer sits outside the frame and stays
    // enabled.
    for (const char* name : {"Frame3", "Combo1_29", "Combo1_37", "Check1_17", "Combo1_44", "Combo1_45", "Check1_23"})
        EXPECT_FALSE(Child<QWidget>(window, name)->isEnabled()) << name;
    EXPECT_TRUE(portCombo(window, 4)->isEnabled());
    clickButton(checkBox(window, 7));
    EXPECT_TRUE(portCombo(window, 44)->isEnabled());
}

TEST_F(OptFeaturesWindow, OutsideFactoryModeTheFactoryRowsGoAndTheWindowIs700TwipsShorter) {
    FrmOptFeatures* factory = openWindow(true);
    FrmOptFeatures* normal = openWindow(false);
    const char* factoryOnly[] = {"Combo1_46", "Combo1_47", "Combo1_48", "Label1_48", "Combo1_44", "Label1_44",
                                 "Combo1_45", "Check1_19", "Check1_20", "Check1_21", "Check1_22", "Check1_23"};
    for (const char* name : factoryOnly) {
        EXPECT_TRUE(Child<QWidget>(factory, name)->isVisible()) << name;
        EXPECT_FALSE(Child<QWidget>(normal, name)->isVisible()) << name;
    }
    EXPECT_FALSE(portCombo(factory, 35)->isVisible()) << "the roger-beep choice is not shown on this model";
    // 700 twips, converted by twipsToPixels, is the gap that the window height, both frames and
    // the close button's top must each show.
    const int shorter = twipsToPixels(700);
    EXPECT_EQ(factory->height() - normal->height(), shorter);
    for (const char* frame : {"Frame1", "Frame3"})
        EXPECT_EQ(Child<QGroupBox>(factory, frame)->height() - Child<QGroupBox>(normal, frame)->height(), shorter)
            << frame;
    auto closeTop = [&](QWidget* w) { return Child<QPushButton>(w, "CommandClose")->geometry().top(); };
    EXPECT_EQ(closeTop(factory) - closeTop(normal), shorter);
}

TEST_F(OptFeaturesWindow, LabelsStandRightAlignedLeftOfTheirDropDowns) {
    FrmOptFeatures* window = openWindow(true);
    for (int n : {42, 4, 41, 46, 29, 30, 40, 31, 44, 45}) {
        QLabel* label = Child<QLabel>(window, QStringLiteral("Label1_%1").arg(n));
        QComboBox* combo = portCombo(window, n);
        const QRect text = label->contentsRect();
        const int textRight = label->mapTo(window, QPoint(text.right(), 0)).x();
        const int comboLeft = combo->mapTo(window, QPoint(0, 0)).x();
        // QRect::right() is the last pixel inside the rectangle, so the -1 makes the difference
        // the clear gap between the text and the drop-down, which must be 100 twips.
        EXPECT_EQ(comboLeft - textRight - 1, twipsToPixels(100)) << n;
        EXPECT_GE(label->width(), label->sizeHint().width()) << "clipped label " << n;
        const int labelMiddle = label->mapTo(window, QPoint(0, label->height() / 2)).y();
        const int comboMiddle = combo->mapTo(window, QPoint(0, combo->height() / 2)).y();
        // The vertical centres of each label and its drop-down may differ by at most one pixel.
        EXPECT_LE(std::abs(labelMiddle - comboMiddle), 1) << n;
    }
}

TEST_F(OptFeaturesWindow, EnterMovesToTheNextControl) {
    record().optFeatures.commonDataEnabled = 1;
    FrmOptFeatures* window = openWindow(false);
    window->activateWindow();
    // The window must be active, or the key events would not reach the focused control.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    portCombo(window, 42)->setFocus();
    // Return on Combo1_42 moves the focus to the timer. Enter on Check1_7 moves to Combo1_29
    // without toggling the box.
    QTest::keyClick(portCombo(window, 42), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), portCombo(window, 4));
    checkBox(window, 7)->setFocus();
    QTest::keyClick(checkBox(window, 7), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), portCombo(window, 29));
    EXPECT_EQ(record().optFeatures.commonDataEnabled, 1) << "Enter does not change the box";
}

}  // namespace
}  // namespace tovel::testing
