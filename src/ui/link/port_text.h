#pragma once
// How a port's device is shown beside its number: the device path, then the
// description when the system gives one ("/dev/ttyUSB0 · CP2102 USB to UART").
#include <QString>

class QLabel;

namespace tovel {

struct NumberedPort;

inline constexpr int kDeviceTextWidth = 360;  // pixels; longer texts are cut with "…"

QString deviceText(const NumberedPort& port);

// The device of port (elided to width, whole in the tooltip), or nothing when
// port is null.
void showDevice(QLabel* label, const NumberedPort* port, int width = kDeviceTextWidth);

}  // namespace tovel
