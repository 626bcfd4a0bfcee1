#pragma once
// The one way the channel grid and the channel editor change a channel:
// SetChannelValue(group, k, id, value). It checks typed frequencies against the
// band, creates a channel when a receive frequency is typed into an empty
// position, deletes it when the receive frequency is cleared, keeps dependent
// fields consistent and tells the open views to redraw.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompt.h"
#include "base/registration.h"
#include "channels/channel_csv.h"
#include "channels/channel_fields.h"
#include "document/channel_table.h"
#include "document/session.h"

namespace tovel {

// Redraw requests to the open views. A view registers while it is open and
// keeps the handle; the store calls nobody in its place once the handle goes.
struct ChannelViews {
    Hook<void(int channelNumber)> reShowGrid;      // channel grid: one row
    Hook<void(bool isGridChange)> setGridEditData;  // channel editor: the shown channel
    Hook<void()> reshowByCh;                        // channel grid: emergency pickers
    Hook<void()> showRB;                            // channel editor: roger-beep picker
    Hook<void()> showRBOpt;                         // optional features: roger-beep picker
};

// What a paste did beyond storing what it was given: values the rules of the
// target group changed, channels it could not clear, rows past the group's
// end, and what the rules said (once per distinct message).
struct PasteChange {
    int channel = 0;
    std::string column;  // the field's column name of the channel CSV
    std::string wanted;
    std::string stored;
    bool operator==(const PasteChange&) const = default;
};
struct PasteReport {
    int pasted = 0;                    // rows that reached a position
    int beyondGroup = 0;               // rows past the group's last position
    std::vector<int> kept;             // channels an empty row could not clear
    std::vector<PasteChange> changed;  // values a rule changed
    std::vector<std::string> ruleMessages;
    bool readable = true;          // the clipboard text had a channel CSV header
    std::vector<CsvNote> refused;  // clipboard rows refused, and remarks on rows
    bool worthTelling() const {
        return beyondGroup > 0 || !kept.empty() || !changed.empty() || !ruleMessages.empty() || !refused.empty();
    }
};

struct DeleteReport {
    int deleted = 0;
    std::vector<int> kept;  // fixed-plan channels, and the last channel of the document
};

// A channel-list import, worked out before anything changes: the records to
// store and what the file said.
struct ImportPlan {
    bool readable = false;  // the header names one of the two formats
    CsvFormat format = CsvFormat::Own;
    std::vector<ChannelRecord> channels;  // added or changed channels, in file order
    int added = 0;
    int changed = 0;
    int left = 0;  // channels of the document the import leaves as they are
    std::vector<CsvNote> notes;
    int refusedRows() const;
};
ImportPlan planImport(std::string_view csvText, const Document& document, const BandLimits& band);

class ChannelStore {
public:
    ChannelStore(DocumentSession& session, Messenger& messages) : session_(session), messages_(&messages) {}

    // Whether transmit fields show and take a signed offset instead of a frequency.
    void setUseOffset(bool useOffset) { useOffset_ = useOffset; }
    bool usesOffset() const { return useOffset_; }

    ChannelViews& views() { return views_; }

    // Changes one value of channel GroupBase(group) + k; see channel_store.cpp.
    // Each call is one undo step ("RX frequency of channel 5"), unless it runs
    // inside a step its caller records.
    void SetChannelValue(int group, int k, int id, std::string value);

    // Stores one value into a record with its dependent rules. Values of ids
    // that store nothing, and numbers that do not fit 16 bits, are dropped.
    void SetChannelField(ChannelRecord& channel, int id, std::string_view value);

    // Emergency positions of the shown group (currentGroup, 0..12) whose channel
    // no longer exists become 0; the grid then refills its emergency pickers.
    void CheckEmergencyChannels();
    void CheckEmergencyChannels(int group);

    // Channels (and the common channel) whose roger-beep entry is not usable
    // take the first usable entry; the roger-beep pickers are redrawn.
    void RepairRogerBeepEntries();

    // Each of the three below is one change of the document (channel_batch.cpp).
    // Rows of the channel CSV into positions firstK, firstK + 1, ... of a
    // group, value by value through SetChannelValue so the group's rules
    // apply; a row of an empty position clears the position. The rules'
    // messages are collected into the report, not shown.
    PasteReport PasteChannels(int group, int firstK, const std::vector<CsvChannelRow>& rows);
    // The same from channel CSV text (the clipboard); refused rows are noted
    // in the report and left out, and text without a channel CSV header
    // changes nothing (readable false).
    PasteReport PasteCsv(int group, int firstK, std::string_view csvText);
    // Clears positions of a group: their channels are deleted, except the
    // fixed-plan channels and the last channel of the document.
    DeleteReport DeleteChannels(int group, const std::vector<int>& positions);
    // Stores the channels of a plan: existing channels are overwritten in
    // their slots, new ones appended.
    void ApplyImport(const ImportPlan& plan);

private:
    void changeChannelValue(int group, int k, int id, std::string value);
    StepName changeLabel(int group, int k, int id, const std::string& value) const;
    PasteReport pasteRows(int group, int firstK, const std::vector<CsvChannelRow>& rows);
    DeleteReport deleteRows(int group, const std::vector<int>& positions);
    void applyPlan(const ImportPlan& plan);
    void redraw(int channelNumber);
    void emergencyPickersChanged();

    Document& document() { return session_.working; }
    int currentGroup() const { return session_.working.record.optFeatures.currentGroup; }

    DocumentSession& session_;
    Messenger* messages_;  // the program's, or a collecting one during a paste
    bool useOffset_ = true;
    ChannelViews views_;
    // While a batch runs, redraws wait until it ends.
    bool batching_ = false;
    std::set<int> redrawLater_;
    bool emergencyLater_ = false;
};

}  // namespace tovel
