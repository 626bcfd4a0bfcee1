#pragma once
// The radio-feature windows on their own: a new document with the channel
// store, a language table whose texts name their id ("E16040"), a scripted
// prompt, normal or factory mode, and helpers that reach the windows' controls
// by name and click, type and press keys on them as the user would.
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "base/language.h"
#include "channels/channel_store.h"
#include "document/session.h"
#include "features/feature_editing.h"
#include "support/scripted_prompt.h"

namespace tovel::testing {

class FeatureWindows : public ::testing::Test {
protected:
    FeatureWindows();
    ~FeatureWindows() override;

    // Shows a window made with the fixture's editing state; the fixture deletes it.
    template <class Window>
    Window* Open() {
        auto* window = new Window(*editing);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        opened_.push_back(window);
        QApplication::processEvents();
        return window;
    }

    // A control of a window by its object name; fails the test when missing.
    template <class T>
    T* Child(QWidget* window, const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    QComboBox* portCombo(QWidget* window, int n) { return Child<QComboBox>(window, QStringLiteral("Combo1_%1").arg(n)); }

    // Picks entry `index` of a drop-down from its opened list, as a mouse click does.
    void pickEntry(QComboBox* combo, int index);
    QStringList entriesOf(const QComboBox* combo) const;

    DocumentRecord& record() { return session.working.record; }
    ChannelRecord& common() { return session.working.record.optFeatures.commonChannel; }

    QTemporaryDir folder;
    Settings settings;
    std::unique_ptr<LanguageTable> texts;
    ScriptedPrompt prompt;
    std::unique_ptr<Messenger> messages;
    DocumentSession session;
    std::unique_ptr<ChannelStore> store;
    std::unique_ptr<FeatureEditing> editing;

private:
    std::vector<QPointer<QWidget>> opened_;
};

}  // namespace tovel::testing
