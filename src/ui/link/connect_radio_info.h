#pragma once
// The radio-information window, connected to the main window under its name.
namespace tovel {

class Program;

// Registers FrmRadioInfo: it shows the program's radio-information record in
// the language of the moment it opens.
void connectRadioInfoWindow(Program& program);

}  // namespace tovel
