#pragma once
// The serial devices the system lists (QSerialPortInfo), for the port table.
#include <filesystem>
#include <vector>

#include "link/port_table.h"

namespace tovel {

// Each device's path ("/dev/ttyUSB0") and what it is: the driver's
// description, else the maker's name, else empty.
std::vector<SerialDevice> listSystemSerialDevices();

// The port table of this computer: its serial devices and the [ports]
// mapping of the settings file (mysetup.ini).
PortTable systemPortTable(const std::filesystem::path& settingsFile);

}  // namespace tovel
