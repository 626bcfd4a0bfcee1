#pragma once
// Names under which windows and commands of the later parts are connected to
// the main window (Program::registerWindow / registerCommand).
#include <QString>

namespace tovel {

namespace window_name {
inline const QString kChannelGrid = QStringLiteral("frmCommChInfo");
inline const QString kOptFeatures = QStringLiteral("FrmOptFeatures");
inline const QString kResetMode = QStringLiteral("FrmResetMode");
inline const QString kToneTips = QStringLiteral("FrmToneTips");
inline const QString kEmbeddedMessage = QStringLiteral("FrmEmbMsg");
inline const QString kRadioInfo = QStringLiteral("FrmRadioInfo");
}  // namespace window_name

namespace command_name {
inline const QString kReadFromRadio = QStringLiteral("ReadFromRadio");
inline const QString kWriteToRadio = QStringLiteral("WriteToRadio");
inline const QString kPassword = QStringLiteral("FrmPassWord");
inline const QString kPortSetting = QStringLiteral("FrmSetComm");
// Reads the radio's information block and shows FrmRadioInfo.
inline const QString kReadRadioInfo = QStringLiteral("ReadRMGDataFromRadio");
// Lists the memory backups and opens one as a document.
inline const QString kOpenBackup = QStringLiteral("OpenBackup");
// The printout of the working document: on a printer, in a preview, as a PDF file.
inline const QString kPrint = QStringLiteral("Print");
inline const QString kPrintPreview = QStringLiteral("PrintPreview");
inline const QString kExportPdf = QStringLiteral("ExportPdf");
// The document's channels to and from a channel list (CSV).
inline const QString kExportChannels = QStringLiteral("ExportChannels");
inline const QString kImportChannels = QStringLiteral("ImportChannels");
// The channels as a list in the column set of the common amateur tools.
inline const QString kExportCommon = QStringLiteral("ExportCommon");
// Rows of the open channel grid.
inline const QString kCutRows = QStringLiteral("CutRows");
inline const QString kCopyRows = QStringLiteral("CopyRows");
inline const QString kPasteRows = QStringLiteral("PasteRows");
inline const QString kDeleteRows = QStringLiteral("DeleteRows");
}  // namespace command_name

// A child window with an edit in progress (a grid cell, a text field) commits
// it when asked, before the document is saved, replaced or sent.
class PendingEdit {
public:
    virtual ~PendingEdit() = default;
    virtual void commitPendingEdit() = 0;
};

// A child window that shows values of the working document shows them again
// when an undo or redo has put other values in place.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void showDocument() = 0;
};

}  // namespace tovel
