// A radio memory image of any content (the input, repeated to fill it):
// decoding it gives a document that encodes without fault, and the document
// decoded from that encoding is the one decoded at first. The one field
// that does not come back is a channel's squelch mode: the decoder takes it
// from the high four bits of the roger-beep byte, which the encoder fills with
// the roger-beep entry alone.
#include <algorithm>

#include "document/layout.h"
#include "fuzz_check.h"
#include "link/image_codec.h"

using namespace tovel;

namespace {

bool sameChannels(const Document& a, const Document& b) {
    if (a.record.channelCount != b.record.channelCount) return false;
    if (!sameAsRead(a.record, b.record)) return false;
    for (int i = 0; i < a.record.channelCount; ++i) {
        ChannelRecord back = b.slots[i];
        back.squelchMode = a.slots[i].squelchMode;
        if (!sameAsRead(a.slots[i], back)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    MemoryImage image;
    for (std::size_t i = 0; i < image.bytes.size(); ++i) image.bytes[i] = data[i % size];

    DocumentSession first;
    decodeImage(image, first);
    const int count = first.working.record.channelCount;
    FUZZ_CHECK(count >= 0 && count <= kMaxChannels);

    MemoryImage encoded = image;
    DocumentSession encoding = first;
    encodeImage(encoding, encoded);

    DocumentSession second = encoding;
    decodeImage(encoded, second);
    FUZZ_CHECK(sameChannels(encoding.working, second.working));
    FUZZ_CHECK(second.modelFamily == encoding.modelFamily && second.bandText == encoding.bandText);

    // Encoding what was decoded from an encoding changes nothing more.
    MemoryImage again = encoded;
    encodeImage(second, again);
    FUZZ_CHECK(again == encoded);
    return 0;
}
