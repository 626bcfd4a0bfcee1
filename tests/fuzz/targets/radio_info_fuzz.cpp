// A radio information block of any content: the decoder fills every field it
// owns within the field's length, leaves the others alone, and gives the same
// record whatever the record held before.
#include <algorithm>

#include "fuzz_check.h"
#include "link/radio_info_codec.h"

using namespace tovel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    InfoBlock block;
    block.bytes.fill(0xFF);
    std::copy_n(data, std::min(size, block.bytes.size()), block.bytes.begin());

    RadioInfoRecord fresh;
    DecodeRadioInfo(block, fresh);
    FUZZ_CHECK(fresh.salesAreaCode.size() <= 4);

    RadioInfoRecord used;
    used.bandCode = 7;
    used.softwareVersion = "V9.9";
    used.modelText = "model";
    used.salesAreaCode = "XXXX";
    used.serialNumber = FixedText<16>("previous");
    used.repairReason = FixedText<96>("previous");
    DecodeRadioInfo(block, used);
    FUZZ_CHECK(used.bandCode == 7 && used.softwareVersion == "V9.9" && used.modelText == "model");
    used.bandCode = fresh.bandCode;
    used.softwareVersion = fresh.softwareVersion;
    used.modelText = fresh.modelText;
    FUZZ_CHECK(used == fresh);
    return 0;
}
