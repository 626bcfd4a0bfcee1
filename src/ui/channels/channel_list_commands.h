#pragma once
// File > Export channels... and File > Import channels...: the document's
// channels to and from a channel list (CSV). An import shows its preview
// first and changes nothing unless the user accepts it.
class QWidget;

namespace tovel {

class ChannelEditing;

void exportChannelList(ChannelEditing& editing);
// True when the user accepted and the channels were imported.
bool importChannelList(ChannelEditing& editing, QWidget* parent);

}  // namespace tovel
