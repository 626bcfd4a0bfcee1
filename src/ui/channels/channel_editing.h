#pragma once
// What the channel grid (frmCommChInfo) and the channel editor (FrmCHInfoEdit)
// share: the document they edit, the channel store every change goes
// through, the texts, and the edit state both windows follow (the group being
// edited and the grid's current cell). Each window exists at most once; this
// object knows which of them is open.
#include <QString>

#include <functional>

#include "base/language.h"
#include "base/prompt.h"
#include "base/registration.h"
#include "app/startup.h"
#include "channels/channel_store.h"
#include "document/session.h"

class QWidget;

namespace tovel {

class FrmCommChInfo;
class FrmCHInfoEdit;

// Columns of the grid: columns 1..9 show the value of the field whose id
// is the column's index.
namespace grid_column {
inline constexpr int kPosition = 0;
inline constexpr int kRx = field::kRxFrequency;
inline constexpr int kTx = field::kTransmit;
inline constexpr int kName = field::kName;
inline constexpr int kRxTone = field::kRxTone;
inline constexpr int kTxTone = field::kTxTone;
inline constexpr int kLast = 10;  // ">>": opens the channel editor
inline constexpr int kCount = 11;
}  // namespace grid_column

class ChannelEditing {
public:
    ChannelEditing(DocumentSession& session, ChannelStore& store, const LanguageTable& texts,
                   Messenger& messages, const Settings& settings)
        : session(session), store(store), texts(texts), messages(messages), settings(settings) {}
    ChannelEditing(const ChannelEditing&) = delete;

    DocumentSession& session;
    ChannelStore& store;
    const LanguageTable& texts;
    Messenger& messages;
    const Settings& settings;

    // The group both windows edit (EditGroup) and the grid's current cell.
    int editGroup = 0;
    int currentRow = 1;
    int currentCol = grid_column::kRx;

    // The open windows, registered by themselves while open; null while closed.
    Registered<FrmCommChInfo*> grid;
    Registered<FrmCHInfoEdit*> editor;

    // Opens the channel editor, or gives the open one the focus. Without a
    // main window (showEditorWindow empty) the editor opens as a window of its own.
    void showEditor();

    // Hooks into the main window; each may be empty.
    std::function<QWidget*()> showEditorWindow;  // ShowChildWindow("FrmCHInfoEdit")
    std::function<void()> loadTree;              // the main window rebuilds its tree
    std::function<void()> reShowInit;            // an open reset-mode window redisplays

    DocumentRecord& record() { return session.working.record; }
    int currentGroup() const { return session.working.record.optFeatures.currentGroup; }
    QString text(int id) const;
};

// A typed frequency as the fields show and store it: "#0.00000" when it is a
// number, as typed otherwise (the band check then reports it).
QString formatTypedFrequency(const QString& typed);

// Closes a window: its MDI frame when it has one, else the window itself.
void closeChildWindow(QWidget* window);

// Twips (1/1440 inch) as pixels at 96 dots per inch.
constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }

}  // namespace tovel
