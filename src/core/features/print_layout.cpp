/*
 * Builds the printable copy of the session's working document as sections of titled text tables.
 * printLayout wraps the text lookup in one Words object, which every helper uses to fetch a
 * translated text or its English fallback. settingsSection then adds the radio, optional-feature,
 * common-channel and group tables, and groupSection adds one channel section per group that
 * groupGetsPage accepts. Feature values go through shownFeatureValue, which shows an out-of-range
 * stored entry the same way the window does. The document is only read; the power rules are
 * applied to a copy.
 */
#include "features/print_layout.h"

#include "base/text.h"
#include "base/text_ids.h"
#include "channels/channel_words.h"
#include "channels/group_settings.h"
#include "document/channel_table.h"
#include "document/model.h"
#include "features/opt_features.h"
#include "freq/tones.h"

namespace tovel {
namespace {

using namespace opt_control;

// Holds the TextLookup by reference, so a Words must not outlive the lookup it was built from;
// printLayout keeps it on its own stack for the whole build.
class Words {
public:
    explicit Words(const TextLookup& texts) : texts_(texts) {}
    std::string operator()(int id, const char* fallback) const { return textOr(texts_, id, fallback); }
    const TextLookup& texts() const { return texts_; }
    // Used both for check-box features and for the group table's in-use column.
    std::string onOff(bool on) const { return on ? (*this)(text_id::kOptOn, "ON") : (*this)(text_id::kOptOff, "OFF"); }

private:
    const TextLookup& texts_;
};

// Two left-aligned columns for caption and value; callers push rows of exactly two strings to
// match the two headings. Narrow lets the painter place it beside neighbouring narrow tables.
PrintTable settingTable(std::string title, const Words& words) {
    PrintTable table;
    table.title = std::move(title);
    table.headings = {words(text_id::kPrintSetting, "Setting"), words(text_id::kPrintValue, "Value")};
    table.rightAligned = {false, false};
    table.narrow = true;
    return table;
}

// What a control of the optional-features window shows for the stored value:
// a stored entry outside its list shows the list's first entry, as the window does.
std::string shownFeatureValue(const DocumentRecord& record, int control, const Words& words) {
    // Controls numbered from kCheck upward are check boxes; a missing stored value prints as OFF.
    if (control >= kCheck) return words.onOff(storedCheck(record, control).value_or(false));
    const std::string off = words(text_id::kEditorOff, "OFF");
    // A missing stored index is treated as entry 0.
    const int index = storedIndex(record, control).value_or(0);
    // A tone index outside 0..kToneCount-1 prints as tone 0; toneText also receives the editor's
    // OFF text.
    if (control == kDecodeTone || control == kEncodeTone)
        return toneText(index >= 0 && index < kToneCount ? index : 0, off);
    if (control == kAmPower || control == kFmPower) {
        // The window brings a level that is not allowed to the first allowed one.
        ChannelRecord common = record.optFeatures.commonChannel;
        if (control == kAmPower) {
            applyAmPowerRule(common);
            // The corrected level indexes the text table; an empty fallback is passed.
            return words(kAmPowerTexts[common.amPowerLevel], "");
        }
        applyFmPowerRule(common);
        return words(kFmPowerTexts[common.fmPowerLevel], "");
    }
    const std::vector<ListEntry> entries = optFeatureEntries(control);
    // A control without an entry list prints its raw stored index, e.g. 7 prints "7".
    if (entries.empty()) return std::to_string(index);
    // With three entries, a stored index of 5 or -1 prints entry 0.
    const ListEntry& shown = entries[index >= 0 && index < static_cast<int>(entries.size()) ? index : 0];
    // Entries with a text id are translated; the others print their literal text.
    return shown.textId ? words(shown.textId, "") : shown.literal;
}

// Keeps only the part of the group label after its " -- " separator, e.g. "3 -- Harbour" prints as
// "Harbour".
std::string groupName(const DocumentRecord& record, int group) {
    const std::string label = GroupLabel(record, group);
    return label.substr(label.find(" -- ") + 4);
}

PrintSection settingsSection(const DocumentSession& session, const Words& words, bool factoryMode) {
    const Document& document = session.working;
    const DocumentRecord& record = document.record;
    PrintSection section;
    section.title = words(text_id::kPrintSettingsTitle, "Radio settings");

    PrintTable radio = settingTable(words(text_id::kPrintRadio, "Radio"), words);
    // Model and band come from the session rather than from the document record.
    radio.rows.push_back({words(text_id::kModelLabel, "Model"), ModelDisplayName(session.modelFamily)});
    radio.rows.push_back({words(text_id::kModelBandLabel, "Band"), session.bandText});
    section.tables.push_back(std::move(radio));

    PrintTable upper = settingTable(words(text_id::kOptCaption, "Optional Features"), words);
    PrintTable common = settingTable(words(text_id::kPrintCommonChannel, "Common channel"), words);
    const std::vector<FeatureCaption>& captions = optFeatureCaptions();
    // The caption's index decides the table: below kFirstCommonCaption it goes to the upper table,
    // otherwise to the common-channel table. Skipped factory-only captions still count, so
    // skipping never shifts that split.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const FeatureCaption& c = captions[i];
        if (c.factoryOnly && !factoryMode) continue;
        const std::string caption = c.textId ? words(c.textId, "") : c.literal;
        (i < kFirstCommonCaption ? upper : common).rows.push_back({caption, shownFeatureValue(record, c.control, words)});
    }
    section.tables.push_back(std::move(upper));
    section.tables.push_back(std::move(common));

    PrintTable groups;
    groups.title = words(text_id::kPrintGroups, "Groups");
    groups.headings = {words(text_id::kGridGroupLabel, "Group"), words(text_id::kGridGroupName, "Group Name"),
                       words(text_id::kGridGroupInUse, "Group in Use"), words(text_id::kPrintChannelCount, "Channels")};
    groups.rightAligned = {true, false, false, true};
    // Every group up to kGroupCount gets a row, including empty groups and groups not in use; the
    // count is the size of ChannelsInGroup.
    for (int g = 0; g < kGroupCount; ++g)
        groups.rows.push_back({std::to_string(g), groupName(record, g), words.onOff(groupInUseForPrint(document, g)),
                               std::to_string(ChannelsInGroup(document, g).size())});
    section.tables.push_back(std::move(groups));
    return section;
}

// One section per group, titled with "Group" and the full group label, holding a single untitled
// table of ten columns built from describeChannel.
PrintSection groupSection(const DocumentSession& session, int group, const Words& words) {
    const Document& document = session.working;
    PrintSection section;
    section.title = words(text_id::kGridGroupLabel, "Group") + " " + GroupLabel(document.record, group);
    PrintTable table;
    table.headings = {words(text_id::kGridHeaderChannel, "CH"),   words(text_id::kGridHeaderRx, "RX Frequency"),
                      words(text_id::kPrintShift, "Shift"),       words(text_id::kPrintOffset, "Offset"),
                      words(text_id::kGridHeaderDecode, "Decode"), words(text_id::kGridHeaderEncode, "Encode"),
                      words(text_id::kModulation, "AM/FM"),       words(text_id::kGridHeaderPower, "Power"),
                      words(text_id::kGridHeaderScan, "Scan"),    words(text_id::kBusyLockout, "Busy Lockout")};
    // One flag per heading: channel number, RX frequency and offset stand right-aligned.
    table.rightAligned = {true, true, false, true, false, false, false, false, false, false};
    // ChannelsInGroup yields positions within the group; the absolute number GroupBase(group) + k
    // is looked up among the slots, and a number without a slot is skipped rather than printed as
    // an empty row.
    for (int k : ChannelsInGroup(document, group)) {
        const auto position = FindChannel(document, GroupBase(group) + k);
        if (!position) continue;
        const ChannelWords c = describeChannel(document.slots[*position], session.band, words.texts());
        table.rows.push_back({std::to_string(c.number), c.rx, c.shift, c.offset, c.decode, c.encode, c.mode, c.power,
                              c.scan, c.lockout});
    }
    section.tables.push_back(std::move(table));
    return section;
}

}  // namespace

bool groupInUseForPrint(const Document& document, int group) {
    // The MEM group has no valid flag, so it counts as in use only while it holds a channel.
    if (group == kMemoryGroup) return !ChannelsInGroup(document, group).empty();
    return isGroupValid(document.record, group);
}

bool groupGetsPage(const Document& document, int group) {
    // For MEM the emptiness check repeats what groupInUseForPrint already tested.
    return groupInUseForPrint(document, group) && !ChannelsInGroup(document, group).empty();
}

PrintLayout printLayout(const DocumentSession& session, const TextLookup& texts, bool factoryMode) {
    const Words words(texts);
    PrintLayout layout;
    layout.documentName = FileNameOfPath(session.documentPath);
    layout.pageOfText = words(text_id::kPrintPageOf, "Page %1 of %2");
    // The settings section always comes first, followed by the group sections in ascending group
    // order.
    layout.sections.push_back(settingsSection(session, words, factoryMode));
    for (int g = 0; g < kGroupCount; ++g)
        if (groupGetsPage(session.working, g)) layout.sections.push_back(groupSection(session, g, words));
    return layout;
}

// Fills %1 and %2 with the page number and the total, e.g. page 2 of 5 with the English text gives
// "Page 2 of 5".
std::string pageNumberText(const std::string& pageOfText, int page, int pages) {
    return withArgs(pageOfText, {std::to_string(page), std::to_string(pages)});
}

}  // namespace tovel
