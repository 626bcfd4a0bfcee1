// The printout of the working document: File > Export PDF, the print preview
// and the toolbar's Print button, on the installed language files and
// templates, so the document is the one a new user starts with.
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPrintPreviewWidget>
#include <QStandardPaths>

#include "app/print_commands.h"
#include "base/text_ids.h"
#include "channels/group_settings.h"
#include "document/channel_table.h"
#include "features/print_layout.h"
#include "freq/frequency.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// Runs a poppler tool and gives its output; empty when it failed.
QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintTest : public UiWorld {
protected:
    void start(int language = 1) {
        writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", std::to_string(language)}});
        makeInstalledProgram(TOVEL_STAGED_PROGRAM_DIR, false);
        connectPrintCommands(*program);
        startMain();
    }
    // The settings page and one page per group in use that holds channels.
    int expectedPages() const {
        int pages = 1;
        for (int g = 0; g < kGroupCount; ++g) pages += groupGetsPage(program->session().working, g);
        return pages;
    }
    // The receive frequency of every channel of the groups in use, as the grid shows it.
    QStringList printedFrequencies() const {
        const DocumentSession& session = program->session();
        QStringList frequencies;
        for (int g = 0; g < kGroupCount; ++g) {
            if (!groupGetsPage(session.working, g)) continue;
            for (int k : ChannelsInGroup(session.working, g))
                if (const auto position = FindChannel(session.working, GroupBase(g) + k))
                    frequencies << QString::fromStdString(
                        StoreToFreText(session.working.slots[*position].rxFrequency.trimmed(), session.band).value);
        }
        return frequencies;
    }
    std::string pdfPath(const char* name) const { return documentPathOf(name).string(); }
};

TEST_F(PrintTest, PdfOfTheDefaultDocumentHasTheSettingsPageAndOnePagePerGroupInUse) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    start();
    const QStringList frequencies = printedFrequencies();
    ASSERT_FALSE(frequencies.isEmpty()) << "the default document holds channels in groups in use";

    struct Paper {
        const char* name;
        QPageSize size;
    };
    for (const Paper& paper : {Paper{"a4.pdf", QPageSize(QPageSize::A4)}, Paper{"letter.pdf", QPageSize(QPageSize::Letter)}}) {
        SCOPED_TRACE(paper.name);
        const std::string path = pdfPath(paper.name);
        ASSERT_TRUE(PrintCommands(*program).writePdf(path, paper.size));
        ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));
        const QString info = runTool(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(expectedPages())))) << info.toStdString();

        const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")});
        for (const QString& frequency : frequencies) EXPECT_TRUE(text.contains(frequency)) << frequency.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of %1").arg(expectedPages())));
        EXPECT_TRUE(text.contains(QStringLiteral("new.dat")));
        EXPECT_TRUE(text.contains(QStringLiteral("Tovel")));
    }
    EXPECT_TRUE(prompt.asked.empty()) << prompt.texts.front();
}

TEST_F(PrintTest, ChineseTextsReachThePdfAsText) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    start(2);
    const std::string path = pdfPath("chinese.pdf");
    ASSERT_TRUE(PrintCommands(*program).writePdf(path, QPageSize(QPageSize::A4)));
    const QString info = runTool(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(expectedPages()))))
        << "a Chinese face spaces its lines wider; the pages stay as many\n" << info.toStdString();
    const QString text = runTool(QStringLiteral("pdftotext"), {QString::fromStdString(path), QStringLiteral("-")});
    // Some characters share their glyph with a radical of the same shape (页, 音) and
    // read back as that radical; these do not.
    for (int id : {text_id::kPrintSettingsTitle, text_id::kPrintCommonChannel, text_id::kModelLabel})
        EXPECT_TRUE(text.contains(program->text(id))) << program->text(id).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("共 %1 ").arg(expectedPages()))) << "the page numbers in Chinese";
}

TEST_F(PrintTest, ExportPdfAsksForAFileBesideTheDocumentAndReportsAFileItCannotWrite) {
    start();
    const std::string kept = pdfPath("kept.pdf");
    prompt.files = {kept, pdfPath("no-such-folder/lost.pdf"), std::nullopt};
    findAction("mnuFileExportPdf")->trigger();
    ASSERT_EQ(prompt.fileChoices.size(), 1u);
    EXPECT_EQ(prompt.fileChoices[0].mode, FileMode::Save);
    EXPECT_EQ(prompt.fileChoices[0].pattern, "*.pdf");
    EXPECT_EQ(prompt.fileChoices[0].presetPath, "new.pdf");
    EXPECT_TRUE(QFile(QString::fromStdString(kept)).size() > 1000);
    EXPECT_TRUE(prompt.asked.empty());

    findAction("mnuFileExportPdf")->trigger();
    ASSERT_EQ(prompt.ids(), std::vector<int>{text_id::kPdfNotWritten});
    EXPECT_NE(prompt.texts[0].find("lost.pdf"), std::string::npos) << prompt.texts[0];

    findAction("mnuFileExportPdf")->trigger();  // cancelled: nothing written, nothing said
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST_F(PrintTest, PreviewShowsEveryPageAndTheMenuAndToolbarCommandsAreOffered) {
    start();
    for (const char* name : {"mnuFilePrint", "mnuFilePrintPreview", "mnuFileExportPdf", "Print"})
        EXPECT_TRUE(findAction(name)->isEnabled()) << name;
    EXPECT_TRUE(findAction("mnuFilePrint")->shortcuts().contains(QKeySequence(QKeySequence::Print)));

    int pages = -1;
    QString title;
    whenModalOpens([&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) {
            waitFor([view] { return view->pageCount() > 0; });
            pages = view->pageCount();
            // TOVEL_SHOT_DIR=DIR keeps a picture of the preview for a person to look at.
            const QString shots = qEnvironmentVariable("TOVEL_SHOT_DIR");
            if (!shots.isEmpty()) dialog->grab().save(shots + QStringLiteral("/print_preview.png"));
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    findAction("mnuFilePrintPreview")->trigger();
    EXPECT_EQ(pages, expectedPages());
    EXPECT_FALSE(title.isEmpty());
}

// File > Print through the print dialog: Cancel prints nothing; OK with the
// dialog's file printer (the one printer every machine has) prints the same
// pages as the preview, named after the document.
TEST_F(PrintTest, PrintDialogPrintsThePagesOrNothingOnCancel) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    start();
    const QString path = QString::fromStdString(pdfPath("printed.pdf"));
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        QString docName;
        bool opened = false;
        whenModalOpens([&](QWidget* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            opened = print != nullptr;
            if (!print) return static_cast<QDialog*>(dialog)->reject();
            docName = print->printer()->docName();
            if (!accept) return print->reject();
            // The dialog takes the output file from its own field when it is shown.
            if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) field->setText(path);
            print->printer()->setOutputFileName(path);
            print->accept();
        });
        findAction("mnuFilePrint")->trigger();
        EXPECT_TRUE(opened);
        EXPECT_EQ(docName, QStringLiteral("new.dat"));
        EXPECT_EQ(QFile::exists(path), accept);
    }
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(expectedPages())))) << info.toStdString();
    EXPECT_TRUE(prompt.asked.empty()) << prompt.texts.front();
}

}  // namespace
}  // namespace tovel::testing
