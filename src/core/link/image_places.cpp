/*
 * Names what lies at an image address for messages to the user. Tables of numbered entries are
 * checked first, and the memory map's area list names the rest. imageBlockPlaces runs this over
 * the marked bytes of one 16-byte block and joins each distinct name once.
 */
#include "link/image_places.h"

#include <string_view>
#include <vector>

#include "link/image_map.h"

namespace tovel {

namespace {

using namespace image_map;

bool inside(const Area& area, int address) { return address >= area.address && address < area.end(); }

// Entry n (from 1) of a table of equal entries.
std::string Entry(const char* what, const Area& area, int stride, int address) {
    return std::string(what) + " " + std::to_string((address - area.address) / stride + 1);
}

std::string slotPlace(int address) {
    const int page = address / kPageSize;
    const int slot = address % kPageSize / kSlotSize;
    // Slot 0 of each page is skipped, so 0x0210 (page 1, slot 1) is channel 31. Slot 0, slot 31
    // and page 17 slot 20 (channel 530) all give an unused slot.
    const int channel = page * kSlotsPerPage + slot;  // slot 1 of page 0 is channel 1
    if (slot < 1 || slot > kSlotsPerPage || channel > kMaxChannels) return "unused channel slot";
    return "channel " + std::to_string(channel);
}

}  // namespace

std::string imagePlace(int address) {
    if (address < 0 || address >= kImageSize) return {};
    if (inside(kChannelSlots, address)) return slotPlace(address);
    if (inside(kGroupNames, address))
        return "name of group " + std::to_string((address - kGroupNames.address) / kGroupNameStride);
    if (inside(kRogerBeepPatterns, address)) return Entry("roger-beep pattern", kRogerBeepPatterns, kRogerBeepStride, address);
    if (inside(kEmbeddedMessages, address)) return Entry("embedded message", kEmbeddedMessages, kMessageLength, address);
    for (const Area& area : kAreas) {
        if (!inside(area, address)) continue;
        const std::string_view meaning = area.meaning;
        // Fill areas and unused areas both read "unused".
        if (meaning == "0xFF" || meaning == "unused") return "unused";
        return std::string(meaning);
    }
    return {};
}

std::string imageBlockPlaces(int blockAddress, uint16_t differingBytes) {
    std::vector<std::string> places;
    for (int i = 0; i < kTransferBlockSize; ++i) {
        if (!(differingBytes >> i & 1)) continue;
        std::string place = imagePlace(blockAddress + i);
        if (place.empty()) continue;
        bool known = false;
        // The linear search keeps only the first occurrence, and i rises, so names stay in address
        // order. Bytes past the image give empty names and are dropped.
        for (const auto& p : places) known = known || p == place;
        if (!known) places.push_back(std::move(place));
    }
    std::string text;
    for (const auto& p : places) text += (text.empty() ? "" : ", ") + p;
    return text;
}

}  // namespace tovel
