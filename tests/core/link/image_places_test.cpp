// Naming what lives at an image address, as a failed verification reports it.
#include <gtest/gtest.h>

#include "link/image_places.h"

namespace tovel {
namespace {

// Channel slots are 16 bytes in pages of 32, and slots 0 and 31 of each page hold no channel, so a
// page has 30 channels. For example, 0x0300 is slot 48, which is page 1 slot 16, giving channel 30
// + 16 = 46; 0x2330 is slot 563, which is page 17 slot 19, giving channel 510 + 19 = 529.
TEST(ImagePlaces, NamesChannelsTablesAndTheRest) {
    const struct {
        int address;
        const char* place;
    } cases[] = {
        {0x0000, "unused channel slot"},  // slot 0 of every page
        {0x0010, "channel 1"},
        {0x001F, "channel 1"},
        {0x01F0, "unused channel slot"},  // slot 31
        {0x0210, "channel 31"},
        {0x0300, "channel 46"},
        {0x2330, "channel 529"},
        {0x2340, "unused channel slot"},  // page 17 ends with channel 529
        {0x2400, "unused"},
        {0x28B0, "radio-wide options, one byte each"},
        {0x29A0, "embedded message 1"},
        {0x29DF, "embedded message 4"},
        {0x29E0, "model name, 0x00-padded"},
        {0x2A30, "roger-beep pattern 2"},
        {0x2B10, "name of group 0"},
        {0x2B77, "name of group 12"},
        {0x2BFF, "unused"},
        {0x2C00, ""},
        {-1, ""},
    };
    // Streaming the address in hex names the failing case.
    for (const auto& c : cases) EXPECT_EQ(imagePlace(c.address), c.place) << std::hex << c.address;
}

TEST(ImagePlaces, ABlockNamesEachPlaceOfItsDifferingBytesOnce) {
    EXPECT_EQ(imageBlockPlaces(0x0300, 0x8001), "channel 46");
    // The second argument marks the differing bytes, bit i for address + i: 0x0301 sets bits 0, 1,
    // 8 and 9, which fall in the 8-byte names of groups 0 and 1, and each group is named only
    // once.
    EXPECT_EQ(imageBlockPlaces(0x2B10, 0x0301), "name of group 0, name of group 1");
    EXPECT_EQ(imageBlockPlaces(0x28B0, 0x0401), "radio-wide options, one byte each, unused");
    EXPECT_EQ(imageBlockPlaces(0x28B0, 0x0000), "");
}

}  // namespace
}  // namespace tovel
