#pragma once
// The two port dialogs' world: an installation in a temporary folder whose
// language texts name their id ("E22002"), a port table over fake devices
// (plus device paths that exist without being listed, as pseudo-terminals
// do), a scripted prompt, and a serial port on which the emulated radio
// answers through the Qt event loop a few milliseconds after each write.
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/ini.h"
#include "base/language.h"
#include "app/startup.h"
#include "base/text_ids.h"
#include "link/link_frames.h"
#include "link/memory_image.h"
#include "link/port_table.h"
#include "link/serial_port.h"
#include "sim/emulated_radio.h"
#include "support/fake_serial_port.h"
#include "support/scripted_prompt.h"

namespace tovel::testing {

class RadioOnLoop : public FakeSerialPort {
public:
    explicit RadioOnLoop(sim::EmulatedRadio& radio) : FakeSerialPort(1), radio_(radio) {}

protected:
    void carry(std::span<const uint8_t> bytes) override {
        sim::LineOutput out = radio_.receive(bytes);
        link::Bytes back = out.echo;
        for (const auto& part : out.reply) back.insert(back.end(), part.begin(), part.end());
        if (back.empty()) return;
        QTimer::singleShot(5, &deliveries_, [this, back] { deliver(back); });
    }
    bool callbackDue() const override { return input_.size() >= threshold_; }

private:
    sim::EmulatedRadio& radio_;
    QObject deliveries_;  // pending deliveries go with the port
};

class PortDialogs : public ::testing::Test {
protected:
    PortDialogs() {
        setFolders(settings, std::filesystem::path(folder.path().toStdString()) / "bin");
        const auto file = settings.languageFolder() / "english.ini";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file);
        std::string section;
        // In the order of the file's sections.
        for (int id : {text_id::kButtonOk, text_id::kButtonCancel, text_id::kSetupLine2, text_id::kSetupLine3,
                       text_id::kSetupLine4, text_id::kSetupLine5, text_id::kSetupLine1, text_id::kPortNoDeviceTip,
                       text_id::kSetupTrying, text_id::kSetupNoAnswer, text_id::kPortCaption, text_id::kPortFrame,
                       text_id::kPortOption}) {
            if (languageSection(id) != section) out << "[" << (section = languageSection(id)) << "]\n";
            out << id << "=  E" << id << placesOf(id) << "  \n";
        }
        out.close();
        texts = std::make_unique<LanguageTable>(settings.languageFolder(), "english.ini");
        settings.comPort = 3;
        settings.firstRun = true;
        table = std::make_unique<PortTable>([this] { return devices; }, settings.mySetupFile(),
                                            DeviceFacts{[this](const std::string& p) { return nodes.count(p) > 0; },
                                                        [](const std::string& p) { return p; }});
    }

    // The places a text fills in, after its id: "E9151 %1 %2 %3/%4".
    static std::string placesOf(int id) {
        if (id == text_id::kSetupTrying) return " %1 %2 %3/%4";
        if (id == text_id::kSetupNoAnswer) return " %1 %2";
        return {};
    }

    // Adds a device to the system's list; "/dev/ttyUSB2" with description "USB2 cable".
    void plug(const std::string& path) { devices.push_back({path, path.substr(path.rfind('/') + 4) + " cable"}); }
    void unplugDevice(const std::string& path) {
        std::erase_if(devices, [&](const SerialDevice& d) { return d.path == path; });
    }
    // "COM<number>=<path>" in [ports] of mysetup.ini, for a device that exists.
    void mapPort(int number, const std::string& path) {
        nodes.insert(path);
        ASSERT_TRUE(writeProfileString(settings.mySetupFile(), kPortsSection, "COM" + std::to_string(number), path));
    }
    std::string setupValue(const std::string& key) const {
        return readProfileString(settings.mySetupFile(), "language", key, "<missing>");
    }

    template <class T>
    T* Child(QWidget* window, const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    QAbstractButton* buttonNamed(QWidget* window, const QString& name) { return Child<QAbstractButton>(window, name); }

    QTemporaryDir folder;
    Settings settings;
    std::unique_ptr<LanguageTable> texts;
    std::vector<SerialDevice> devices;
    std::set<std::string> nodes;
    std::unique_ptr<PortTable> table;
    ScriptedPrompt prompt;
    Messenger messages{prompt, idText};
    sim::EmulatedRadio radio{{}, MemoryImage{}, InfoBlock{}};
    RadioOnLoop port{radio};
};

}  // namespace tovel::testing
