/*
 * Lists the system's serial devices through QSerialPortInfo, each with its path and a trimmed
 * description, and gives that lister to PortTable along with the settings file.
 */
#include "qt_serial_devices.h"

#include <QSerialPortInfo>

namespace tovel {

std::vector<SerialDevice> listSystemSerialDevices() {
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString description = info.description().trimmed();
        // A description of only spaces counts as empty.
        if (description.isEmpty()) description = info.manufacturer().trimmed();
        devices.push_back({info.systemLocation().toStdString(), description.toStdString()});
    }
    return devices;
}

PortTable systemPortTable(const std::filesystem::path& settingsFile) {
    return PortTable(listSystemSerialDevices, settingsFile);
}

}  // namespace tovel
