// The radio's information block into the radio-information record.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/text_code_page.h"
#include "link/radio_info_codec.h"

namespace tovel {
namespace {

void putText(InfoBlock& block, int offset, std::string_view text) {
    for (char c : text) block[offset++] = static_cast<uint8_t>(c);
}
// What a fixed field holds for a text read from the block: the text, one NUL, blanks.
template <std::size_t N>
FixedText<N> storedValue(std::string_view text) {
    return FixedText<N>(std::string(text) + '\0');
}

class RadioInfoDecode : public ::testing::Test {
protected:
    void SetUp() override {
        block.bytes.fill(0xFF);  // an unprogrammed radio
        record.bandCode = 1;
        record.spareText = nulBlank<16>();
        record.softwareVersion = "V1.02";
        record.modelText = "KORVE";
        record.salesAreaCode = "0595";
        record.customerCode = "001A";
        record.serialNumber = "OLD SERIAL";
    }
    InfoBlock block;
    RadioInfoRecord record;
};

TEST_F(RadioInfoDecode, UnprogrammedBlockEmptiesEveryFieldItFeedsAndNothingElse) {
    RadioInfoRecord expected = record;
    DecodeRadioInfo(block, record);
    expected.salesAreaCode = "";
    for (auto* f : {&expected.serialNumber, &expected.manufactureDate, &expected.repairDate, &expected.dealerCode,
                    &expected.stockInDate, &expected.saleDate, &expected.handledBy})
        *f = storedValue<16>("");
    expected.repairReason = storedValue<96>("");
    expected.batchNumber = storedValue<8>("");
    expected.customerCode = storedValue<4>("");
    EXPECT_EQ(record, expected);
    EXPECT_EQ(record.serialNumber.trimmed(), "");
}

TEST_F(RadioInfoDecode, EachFieldIsReadFromItsOffset) {
    putText(block, 0x00, "0595");
    putText(block, 0x10, "07-1-E-1");
    putText(block, 0x20, "001A");
    putText(block, 0x30, "SN12345");
    putText(block, 0x40, "2024-01-02");
    putText(block, 0x50, "2024-03-04");
    putText(block, 0x60, "PTT switch replaced");
    putText(block, 0xC0, "DEALER 7");
    putText(block, 0xD0, "2024-05-06");
    putText(block, 0xE0, "2024-07-08");
    putText(block, 0xF0, "Li");
    DecodeRadioInfo(block, record);
    EXPECT_EQ(record.salesAreaCode, "0595");
    EXPECT_EQ(record.batchNumber.raw(), "07-1-E-1");  // 8 characters fill the field: no room for the NUL
    EXPECT_EQ(record.customerCode.raw(), "001A");
    EXPECT_EQ(record.serialNumber, storedValue<16>("SN12345"));
    EXPECT_EQ(record.manufactureDate, storedValue<16>("2024-01-02"));
    EXPECT_EQ(record.repairDate, storedValue<16>("2024-03-04"));
    EXPECT_EQ(record.repairReason, storedValue<96>("PTT switch replaced"));
    EXPECT_EQ(record.dealerCode, storedValue<16>("DEALER 7"));
    EXPECT_EQ(record.stockInDate, storedValue<16>("2024-05-06"));
    EXPECT_EQ(record.saleDate, storedValue<16>("2024-07-08"));
    EXPECT_EQ(record.handledBy, storedValue<16>("Li"));
}

TEST_F(RadioInfoDecode, TextEndsAtTheFirstZeroOrFFByte) {
    for (uint8_t terminator : {uint8_t{0x00}, uint8_t{0xFF}}) {
        for (int k : {0, 1, 7, 15}) {
            SCOPED_TRACE(testing::Message() << "terminator " << int(terminator) << " at " << k);
            putText(block, 0x30, "ABCDEFGHIJKLMNOP");
            block[0x30 + k] = terminator;
            DecodeRadioInfo(block, record);
            EXPECT_EQ(record.serialNumber.trimmed(), std::string("ABCDEFGHIJKLMNOP").substr(0, k));
        }
    }
}

TEST_F(RadioInfoDecode, FullFieldsShowAllTheirCharactersAndTheSalesCodeAtMostFour) {
    putText(block, 0x00, "12345678");  // the sales area code field is 4 bytes
    putText(block, 0x30, "ABCDEFGHIJKLMNOP");
    putText(block, 0x40, "0123456789abcdef");  // directly after: must not run into the serial number
    putText(block, 0x60, std::string(96, 'r'));
    DecodeRadioInfo(block, record);
    EXPECT_EQ(record.salesAreaCode, "1234");
    EXPECT_EQ(record.serialNumber.raw(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(record.manufactureDate.raw(), "0123456789abcdef");
    EXPECT_EQ(record.repairReason.raw(), std::string(96, 'r'));
}

TEST_F(RadioInfoDecode, TrailingBlanksAreDroppedAndHighBytesKept) {
    putText(block, 0xF0, "Wang  ");
    putText(block, 0xC0, "\xC0\xEE\xCB\xC4 ");  // two characters in a double-byte code page
    DecodeRadioInfo(block, record);
    EXPECT_EQ(record.handledBy, storedValue<16>("Wang"));
    EXPECT_EQ(record.dealerCode, storedValue<16>("\xC0\xEE\xCB\xC4"));
}

// What the window and tovel-cli show of GBK fields: the whole characters in
// front of the end of the field or of its first 0x00 or 0xFF.
TEST_F(RadioInfoDecode, GbkFieldsShowTheWholeCharactersBeforeTheirEnd) {
    putText(block, 0x00, "\xD5\xC5\xC8\xFD");                     // "张三", the 4 bytes of the field
    putText(block, 0xF0, "\xD5\xC5\xC8\xFF\xFD");                 // 0xFF inside "三"
    putText(block, 0x50, std::string("\xB8\xFC\xBB") + '\0' + "\xBB");  // 0x00 inside "换"
    putText(block, 0xE0, "2024 \xB8\xFC\xBB\xBB\xB9\xA6\xB7\xC5\xB9\xDC\xD5");  // 16 bytes, cut in a lead byte
    DecodeRadioInfo(block, record);
    EXPECT_EQ(textToUtf8(record.salesAreaCode, TextCodePage::Gbk), "张三");
    EXPECT_EQ(fixedTextToUtf8(record.handledBy.raw(), TextCodePage::Gbk), "张");
    EXPECT_EQ(fixedTextToUtf8(record.repairDate.raw(), TextCodePage::Gbk), "更");
    EXPECT_EQ(fixedTextToUtf8(record.saleDate.raw(), TextCodePage::Gbk), "2024 更换功放管");
    EXPECT_EQ(record.handledBy, storedValue<16>("\xD5\xC5\xC8")) << "the record keeps the bytes";
}

TEST_F(RadioInfoDecode, ASecondReadReplacesFieldsThatAreEmptyNow) {
    putText(block, 0x00, "0595");
    putText(block, 0xE0, "2024-07-08");
    DecodeRadioInfo(block, record);
    block.bytes.fill(0xFF);
    block[0x00] = '9';
    DecodeRadioInfo(block, record);
    EXPECT_EQ(record.salesAreaCode, "9");
    EXPECT_EQ(record.saleDate.trimmed(), "");
}

}  // namespace
}  // namespace tovel
