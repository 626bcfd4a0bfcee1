#pragma once
// The one way the channel grid and the channel editor change a channel:
// SetChannelValue(group, k, id, value). It checks typed frequencies against the
// band, creates a channel when a receive frequency is typed into an empty
// position, deletes it when the receive frequency is cleared, keeps dependent
// fields consistent and tells the open views to redraw.
#include <string>
#include <string_view>

#include "base/prompt.h"
#include "base/registration.h"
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

class ChannelStore {
public:
    ChannelStore(DocumentSession& session, Messenger& messages) : session_(session), messages_(messages) {}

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

private:
    void changeChannelValue(int group, int k, int id, std::string value);
    std::string changeLabel(int group, int k, int id, const std::string& value) const;
    Document& document() { return session_.working; }
    int currentGroup() const { return session_.working.record.optFeatures.currentGroup; }

    DocumentSession& session_;
    Messenger& messages_;
    bool useOffset_ = true;
    ChannelViews views_;
};

}  // namespace tovel
