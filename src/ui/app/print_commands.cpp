/*
 * Turns the working document into a printout, a print preview or a PDF file. Each command first
 * builds a PrintLayout through layout(), which commits a pending edit in the main window and reads
 * texts through the messenger, then hands that layout to a PrintPainter that paints on a QPrinter
 * or a QPdfWriter. A printer is prepared with the locale's paper, fixed millimetre margins and the
 * document's file name before its dialog opens. connectPrintCommands registers the three commands
 * by name, and each handler builds a fresh PrintCommands for its one call.
 */
#include "print_commands.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include "base/text.h"
#include "base/text_ids.h"
#include "frm_main.h"
#include "print_painter.h"
#include "program.h"
#include "window_names.h"

namespace tovel {
namespace {

// Margins of every page, in millimetres.
const QMarginsF kMargins(14, 12, 14, 12);

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Letter when the territory is the United States or Canada, or when the measurement system is the
// US imperial one. A German or Chinese locale gets A4.
QPageSize PrintCommands::localPageSize() {
    const QLocale::Territory territory = QLocale().territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada ||
                        QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

PrintLayout PrintCommands::layout() {
    // Committing first puts a value the user is still typing into the printout. Without a main
    // window nothing is committed.
    if (frmMain* main = program_.mainWindow()) main->SetSaveEditData();
    const TextLookup texts = [this](int id) { return program_.messages().text(id); };
    return printLayout(program_.session(), texts, program_.settings().factoryMode);
}

void PrintCommands::prepare(QPrinter& printer) {
    printer.setPageSize(localPageSize());
    printer.setPageMargins(kMargins, QPageLayout::Millimeter);
    printer.setDocName(qs(FileNameOfPath(program_.session().documentPath)));
}

void PrintCommands::print(QWidget* parent) {
    // The layout is taken before the dialog opens, so the printout shows the document as it stood
    // when the command ran.
    const PrintPainter painter(layout());
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    // A cancelled dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!painter.paint(printer)) program_.messages().show(text_id::kPrintNotDone, Buttons::Ok, Icon::Exclamation);
}

void PrintCommands::preview(QWidget* parent) {
    const PrintPainter painter(layout());
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrintPreview"));
    // The menu text loses its ampersand and its trailing dots, so "Print Pre&view..." becomes
    // "Print Preview".
    dialog.setWindowTitle(program_.text(text_id::kMenuFilePrintPreview).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    // The preview calls this whenever it renders, including after a page setup change. The painter
    // is captured by reference and outlives exec() below.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&painter](QPrinter* target) {
        painter.paint(*target);
    });
    // A page readable at once, within the screen.
    QSize size(900, 800);
    // Example: on a 1280x720 available area the bound is 1152x648, so the window becomes 900x648.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    dialog.exec();
}

bool PrintCommands::exportPdf() {
    FileChoice choice;
    choice.mode = FileMode::Save;
    choice.filterText = program_.messages().text(text_id::kPdfFilter) + " (*.pdf)";
    choice.pattern = "*.pdf";
    // The document's name with .pdf in place of .dat, beside the document.
    std::string preset = program_.session().documentPath;
    // Only a trailing ".dat" is dropped, in any letter case, so "plan.DAT" gives "plan.pdf" and
    // "plan.txt" gives "plan.txt.pdf". A path of four characters or fewer is kept whole.
    if (preset.size() > 4 && equalsNoCase(preset.substr(preset.size() - 4), ".dat")) preset.resize(preset.size() - 4);
    choice.presetPath = preset + ".pdf";
    const auto path = program_.messages().prompt().chooseFile(choice);
    // A cancelled dialog or an empty name returns false and shows no message.
    if (!path || path->empty()) return false;
    return writePdf(*path, localPageSize());
}

bool PrintCommands::writePdf(const std::string& path, const QPageSize& pageSize) {
    const PrintLayout content = layout();
    bool written = false;
    {
        // The writer lives only inside this block, so it is destroyed before any message box
        // opens.
        QPdfWriter writer(qs(path));
        writer.setPageSize(pageSize);
        writer.setPageMargins(kMargins, QPageLayout::Millimeter);
        writer.setTitle(qs(content.documentName));
        writer.setCreator(program_.applicationTitle());
        written = PrintPainter(content).paint(writer);
    }
    // The shown text is the quoted path followed by the language text, for example "C:/a.pdf" and
    // then the message.
    if (!written)
        program_.messages().showComposed(text_id::kPdfNotWritten,
                                         "\"" + path + "\" " + program_.messages().text(text_id::kPdfNotWritten),
                                         Buttons::Ok, Icon::Exclamation);
    return written;
}

void connectPrintCommands(Program& program) {
    // Program is captured by reference, so it must outlive these registrations.
    program.registerCommand(command_name::kPrint, [&program](frmMain& main) { PrintCommands(program).print(&main); });
    program.registerCommand(command_name::kPrintPreview,
                            [&program](frmMain& main) { PrintCommands(program).preview(&main); });
    program.registerCommand(command_name::kExportPdf, [&program](frmMain&) { PrintCommands(program).exportPdf(); });
}

}  // namespace tovel
