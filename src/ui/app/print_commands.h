#pragma once
// PrintCommands: File > Print..., Print Preview... and Export PDF... and the
// toolbar's Print button. Each takes the working document as it stands, with
// a pending grid or editor edit committed first, in the current language.
#include <QPageSize>

#include <string>

#include "features/print_layout.h"

class QPrinter;
class QWidget;

namespace tovel {

class Program;

class PrintCommands {
public:
    explicit PrintCommands(Program& program) : program_(program) {}

    // The printer dialog, then the printout on the printer chosen.
    void print(QWidget* parent);
    // The preview window, from which the user may print.
    void preview(QWidget* parent);
    // Asks for a file name, then writes the PDF. False when nothing was written.
    bool exportPdf();
    // Writes the PDF without asking; says so in a message when the file cannot be written.
    bool writePdf(const std::string& path, const QPageSize& pageSize);

    // The paper of the user's locale: Letter in the United States and Canada, A4 elsewhere.
    static QPageSize localPageSize();

private:
    PrintLayout layout();
    void prepare(QPrinter& printer);

    Program& program_;
};

// Registers the print commands with the main window.
void connectPrintCommands(Program& program);

}  // namespace tovel
