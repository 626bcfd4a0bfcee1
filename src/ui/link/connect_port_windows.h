#pragma once
// Connects the serial-port part to the program: the Initial Setup dialog as
// the first run's set-up, and the port dialog as the main window's command
// (menu "mnuComm", toolbar "CommSet").
namespace tovel {

class Program;

void connectPortWindows(Program& program);

}  // namespace tovel
