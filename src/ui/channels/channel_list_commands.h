#pragma once
// File > Export channels... and File > Import channels...: the document's
// channels to and from a channel list (CSV). An import shows its preview
// first and changes nothing unless the user accepts it.
#include "channels/channel_csv.h"

class QWidget;

namespace tovel {

class ChannelEditing;

// own: every field, read back exactly; common: the amateur tools' columns.
void exportChannelList(ChannelEditing& editing, CsvFormat format);
// True when the user accepted and the channels were imported.
bool importChannelList(ChannelEditing& editing, QWidget* parent);

}  // namespace tovel
