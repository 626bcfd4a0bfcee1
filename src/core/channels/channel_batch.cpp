// The store's changes of many channels at once: paste, delete and import.
// Each is one call that changes the document; the views are redrawn once at
// its end, for every channel it touched.
#include <algorithm>
#include <map>
#include <utility>

#include "base/text.h"
#include "base/text_ids.h"
#include "channels/channel_rules.h"
#include "channels/channel_store.h"
#include "document/channel_table.h"
#include "freq/tones.h"

namespace tovel {
namespace {

// Takes every message the rules show during a paste, so that they can be
// told once, in the paste's summary.
class CollectingPrompt : public Prompt {
public:
    // Each question's text is kept in order and answered Ok, so a rule that asks during a paste
    // goes on as if confirmed; file and text requests get no answer.
    std::vector<std::string> texts;
    Answer ask(const Question& question) override {
        texts.push_back(question.text);
        return Answer::Ok;
    }
    std::optional<std::string> chooseFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> askText(const TextRequest&) override { return std::nullopt; }
};

// The column name of the channel CSV for each field id that stores a number.
const std::map<int, std::string>& columnOfField() {
    // Built once: each layout member of a sample record is matched by address against the member
    // pointer of every kChannelFields entry, so an id maps to the layout name of the member it
    // points at; entries without a member pointer get no column.
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> byId;
        ChannelRecord sample;
        auto visit = [&](std::size_t, const char* name, auto& value) {
            for (const ChannelField& entry : kChannelFields)
                if (entry.member && static_cast<const void*>(&(sample.*entry.member)) == static_cast<const void*>(&value))
                    byId[entry.id] = name;
        };
        ChannelRecord::layout(sample, visit);
        return byId;
    }();
    return names;
}

// Receive and transmit tones are compared as toneText (with "0" as its second argument), every
// other field as its plain integer.
std::string shownValue(int id, int value) {
    return id == field::kRxTone || id == field::kTxTone ? toneText(value, "0") : std::to_string(value);
}

}  // namespace

int ImportPlan::refusedRows() const {
    std::vector<int> lines;
    for (const CsvNote& note : notes)
        if (refuses(note.reason)) lines.push_back(note.line);
    std::sort(lines.begin(), lines.end());
    return static_cast<int>(std::unique(lines.begin(), lines.end()) - lines.begin());
}

// Reads without changing the document: rows equal to the stored channel are dropped, and the rest
// go into plan.channels, counted as changed when the number exists, else as added.
ImportPlan planImport(std::string_view csvText, const Document& document, const BandLimits& band) {
    ImportPlan plan;
    CsvChannels read = readChannelsCsv(csvText, document, band);
    plan.readable = read.headerKnown;
    plan.format = read.format;
    plan.notes = std::move(read.notes);
    for (const CsvChannelRow& row : read.rows) {
        if (!row.channel) continue;  // an empty position adds nothing and deletes nothing
        const auto position = FindChannel(document, row.number);
        if (position && document.slots[*position] == *row.channel) continue;
        ++(position ? plan.changed : plan.added);
        plan.channels.push_back(*row.channel);
    }
    // With 10 channels in use and 3 changed, 7 are left untouched.
    plan.left = channelsInUse(document) - plan.changed;
    return plan;
}

// While the rows are set, messages_ points at a messenger that collects every rule question
// instead of showing it (its text lookup still goes to the shown messenger), and batching_ is on;
// Restore puts both back if a step throws.
PasteReport ChannelStore::pasteRows(int group, int firstK, const std::vector<CsvChannelRow>& rows) {
    PasteReport report;
    CollectingPrompt collector;
    Messenger collecting(collector, [shown = messages_](int id) { return shown->text(id); });
    Messenger* const shown = messages_;
    messages_ = &collecting;
    batching_ = true;
    struct Restore {
        ChannelStore& store;
        Messenger* shown;
        ~Restore() {
            store.messages_ = shown;
            store.batching_ = false;
        }
    } restore{*this, shown};

    const BandLimits& band = session_.band;
    Document& doc = document();
    auto set = [&](int k, int id, std::string value) { SetChannelValue(group, k, id, std::move(value)); };
    // Rows take consecutive positions from firstK, and an out-of-group row still uses one up: with
    // firstK 9 in a group of 10, the third row is counted in beyondGroup.
    int k = firstK;
    for (const CsvChannelRow& row : rows) {
        const int position = k++;
        if (position < 1 || position > GroupSize(group)) {
            ++report.beyondGroup;
            continue;
        }
        ++report.pasted;
        const int number = GroupBase(group) + position;
        const std::string rx = row.channel ? StoreToFreText(row.channel->rxFrequency.raw(), band).value : "";
        if (rx.empty()) {
            // A row of an empty position clears the position.
            if (!FindChannel(doc, number)) continue;
            // A channel at or below kLastFixedPlanChannel, or the only one left in use, is not
            // cleared but listed in kept.
            if (number <= kLastFixedPlanChannel || channelsInUse(doc) <= 1) report.kept.push_back(number);
            else set(position, field::kRxFrequency, "");
            continue;
        }
        const ChannelRecord& wanted = *row.channel;
        set(position, field::kRxFrequency, rx);
        if (!FindChannel(doc, number)) continue;  // the table is full
        // The transmit cell is entered as text built from the wanted receive, offset and shift
        // direction with useOffset_, just as it is built for the comparison below.
        const std::string tx = EditTxText(wanted.rxFrequency.raw(), wanted.offsetFrequency.raw(),
                                          wanted.shiftDirection, useOffset_, band).value;
        set(position, field::kTransmit, tx);
        // The first tone of a toneless channel goes to both sides: the decode
        // tone is set again once the encode tone is in.
        for (int id : {field::kRxTone, field::kTxTone, field::kRxTone})
            set(position, id, std::to_string(fieldValue(wanted, id)));
        // Each Number and CheckBox field then goes in as integer text through SetChannelValue,
        // like the cells above.
        for (const ChannelField& entry : kChannelFields)
            if (entry.kind == FieldKind::Number || entry.kind == FieldKind::CheckBox)
                set(position, entry.id, std::to_string(wanted.*entry.member));
        // A roger beep entry other than 0 that RogerBeepEntryValid rejects for this document is
        // replaced by FirstRogerBeepEntry.
        if (const auto slot = FindChannel(doc, number)) {
            const int entry = doc.slots[*slot].rogerBeepEntry;
            if (entry != 0 && !RogerBeepEntryValid(doc.record, entry))
                set(position, field::kRogerBeepEntry, std::to_string(FirstRogerBeepEntry(doc.record)));
        }

        // The stored channel is read back and each cell is compared with what the row wanted;
        // every difference goes into report.changed as number, column, wanted text and stored
        // text.
        const auto slot = FindChannel(doc, number);
        if (!slot) continue;
        const ChannelRecord& stored = doc.slots[*slot];
        auto compare = [&](std::string column, std::string want, std::string have) {
            if (want != have) report.changed.push_back({number, std::move(column), std::move(want), std::move(have)});
        };
        compare("rxFrequency", rx, StoreToFreText(stored.rxFrequency.raw(), band).value);
        compare("offsetFrequency", tx,
                EditTxText(stored.rxFrequency.raw(), stored.offsetFrequency.raw(), stored.shiftDirection, useOffset_,
                           band).value);
        for (const auto& [id, column] : columnOfField())
            compare(column, shownValue(id, fieldValue(wanted, id)), shownValue(id, fieldValue(stored, id)));
    }

    // Collected messages are cut to their first line and each is kept once, in first-seen order.
    for (const std::string& text : collector.texts) {
        const std::string firstLine = text.substr(0, text.find('\n'));
        if (std::find(report.ruleMessages.begin(), report.ruleMessages.end(), firstLine) == report.ruleMessages.end())
            report.ruleMessages.push_back(firstLine);
    }
    messages_ = shown;
    batching_ = false;
    // With batching_ off again, the channels queued in redrawLater_ are redrawn, and the channel
    // view is reshown once if emergencyLater_ was set.
    for (int number : redrawLater_) redraw(number);
    redrawLater_.clear();
    if (std::exchange(emergencyLater_, false)) views_.reshowByCh();
    return report;
}

// Read with bandChecked false, so an out-of-band frequency is not refused by the reader; a header
// of neither format gives a report marked unreadable, with nothing pasted.
PasteReport ChannelStore::PasteCsv(int group, int firstK, std::string_view csvText) {
    CsvChannels read = readChannelsCsv(csvText, document(), session_.band, false);
    if (!read.headerKnown) {
        PasteReport nothing;
        nothing.readable = false;
        return nothing;
    }
    PasteReport report = PasteChannels(group, firstK, read.rows);
    report.refused = std::move(read.notes);
    return report;
}

// messages_ is not swapped here, so rule messages show as usual; positions outside the group and
// positions without a channel are skipped without a note.
DeleteReport ChannelStore::deleteRows(int group, const std::vector<int>& positions) {
    DeleteReport report;
    batching_ = true;
    Document& doc = document();
    for (int k : positions) {
        if (k < 1 || k > GroupSize(group)) continue;
        const int number = GroupBase(group) + k;
        if (!FindChannel(doc, number)) continue;
        // channelsInUse is checked again at each position, so a delete that would empty the
        // document stops at the last channel, which is listed in kept.
        if (number <= kLastFixedPlanChannel || channelsInUse(doc) <= 1) {
            report.kept.push_back(number);
            continue;
        }
        SetChannelValue(group, k, field::kRxFrequency, "");
        ++report.deleted;
    }
    batching_ = false;
    for (int number : redrawLater_) redraw(number);
    redrawLater_.clear();
    if (std::exchange(emergencyLater_, false)) views_.reshowByCh();
    return report;
}

// Records are written straight into slots, not through SetChannelValue: a stored number is
// overwritten in place, a new one is appended at index channelsInUse and channelCount grows by
// one, and once kMaxChannels are in use any further new channel is dropped.
void ChannelStore::applyPlan(const ImportPlan& plan) {
    Document& doc = document();
    for (const ChannelRecord& channel : plan.channels) {
        if (const auto position = FindChannel(doc, channel.channelNumber)) {
            doc.slots[*position] = channel;
        } else if (channelsInUse(doc) < kMaxChannels) {
            const int used = channelsInUse(doc);
            doc.slots[used] = channel;
            doc.record.channelCount = static_cast<int16_t>(used + 1);
        }
    }
    for (const ChannelRecord& channel : plan.channels) views_.reShowGrid(channel.channelNumber);
    views_.setGridEditData(true);
    views_.reshowByCh();
}

// Each batch is one undo step, named by what it did to how many channels.
namespace {
// Gives labels such as "paste of 1 channel" or "delete of 3 channels"; the text id and the count
// go with the label.
StepName batchLabel(const char* what, std::size_t count, int textId) {
    return {std::string(what) + " " + std::to_string(count) + (count == 1 ? " channel" : " channels"), textId,
            static_cast<int>(count)};
}
}  // namespace

PasteReport ChannelStore::PasteChannels(int group, int firstK, const std::vector<CsvChannelRow>& rows) {
    PasteReport report;
    // recordChange runs the lambda as one named undo step; the count is every row given, including
    // rows that fall beyond the group.
    session_.recordChange(batchLabel("paste of", rows.size(), text_id::kStepPaste), [&] { report = pasteRows(group, firstK, rows); });
    return report;
}

DeleteReport ChannelStore::DeleteChannels(int group, const std::vector<int>& positions) {
    DeleteReport report;
    session_.recordChange(batchLabel("delete of", positions.size(), text_id::kStepDelete),
                          [&] { report = deleteRows(group, positions); });
    return report;
}

void ChannelStore::ApplyImport(const ImportPlan& plan) {
    session_.recordChange(batchLabel("import of", plan.channels.size(), text_id::kStepImport), [&] { applyPlan(plan); });
}

}  // namespace tovel
