// tovel-cli list FILE.dat [--json]: the channels of a document as the program
// shows them, group by group, aligned for a terminal or as JSON.
#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "channels/channel_words.h"
#include "cli.h"
#include "document/channel_table.h"
#include "document/json_dump.h"

namespace tovel::cli {

namespace {

// A channel as the list shows it: the program's words, the shift as "-", "+" or "none".
struct ChannelLine : ChannelWords {
    // A shiftDirection of 0 replaces the shift text with "none". Any other direction keeps the
    // text describeChannel produced.
    explicit ChannelLine(ChannelWords words) : ChannelWords(std::move(words)) {
        if (shiftDirection == 0) shift = "none";
    }
};

// One group's number, its converted name and its channels, in the order ChannelsInGroup gives
// them.
struct GroupLines {
    int group = 0;
    std::string name;
    std::vector<ChannelLine> channels;
};

// Group names are shown converted from the code page the document was written in.
std::vector<GroupLines> groupsInUse(World& world, TextCodePage codePage) {
    const Document& doc = world.session.working;
    // TextLookup adapts the World's message table for describeChannel, which takes texts by id.
    const TextLookup texts = [&world](int id) { return world.messages.text(id); };
    std::vector<GroupLines> groups;
    // Every group from 0 to kGroupCount - 1 is visited. A group with no channel found is dropped,
    // so the result can be empty.
    for (int g = 0; g < kGroupCount; ++g) {
        GroupLines lines{g, {}, {}};
        const std::string label = GroupLabel(doc.record, g);
        // The name is the part of GroupLabel's text after " -- ": a label "X -- Y" gives "Y". It
        // is then converted from the given code page to UTF-8.
        lines.name = textToUtf8(label.substr(label.find(" -- ") + 4), codePage);
        // GroupBase(g) + k gives the channel number to look up. Numbers that FindChannel does not
        // find are skipped without a message.
        for (int k : ChannelsInGroup(doc, g))
            if (const auto position = FindChannel(doc, GroupBase(g) + k))
                lines.channels.emplace_back(describeChannel(doc.slots[*position], world.session.band, texts));
        if (!lines.channels.empty()) groups.push_back(std::move(lines));
    }
    return groups;
}

void printTable(const std::vector<GroupLines>& groups) {
    // Ten headers, in the same order as the ten cells below. Both lists and the widths vector must
    // stay the same length.
    const std::vector<std::string> headers{"CH", "RX MHz", "SHIFT", "OFFSET", "DECODE", "ENCODE",
                                           "MODE", "POWER", "SKIP", "LOCKOUT"};
    auto cells = [](const ChannelLine& c) {
        return std::vector<std::string>{std::to_string(c.number), c.rx, c.shift, c.offset, c.decode,
                                        c.encode, c.mode, c.power, c.skip ? "yes" : "no", c.lockout};
    };
    // Each width starts at its header's length and grows to the widest cell in that column, so
    // headers and cells always fit.
    std::vector<std::size_t> widths;
    for (const auto& h : headers) widths.push_back(h.size());
    for (const auto& g : groups)
        for (const auto& c : g.channels) {
            const auto row = cells(c);
            for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
        }
    auto print = [&widths](const std::vector<std::string>& row) {
        std::string line = " ";
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Numbers right-aligned, words left-aligned.
            const std::string pad(widths[i] - row[i].size(), ' ');
            // The first two columns, CH and RX MHz, get their padding before the text; the others
            // get it after. The last column gets none, so lines end without trailing spaces. For
            // example, with CH width 3, channel 7 adds "  " plus "  7".
            line += "  " + (i < 2 ? pad + row[i] : row[i] + (i + 1 < row.size() ? pad : ""));
        }
        std::printf("%s\n", line.c_str());
    };
    bool first = true;
    for (const auto& g : groups) {
        // A blank line comes before every group but the first, and exactly one channel gives the
        // singular "channel".
        std::printf("%sGroup %d -- %s (%zu %s)\n", first ? "" : "\n", g.group, g.name.c_str(), g.channels.size(),
                    g.channels.size() == 1 ? "channel" : "channels");
        first = false;
        print(headers);
        for (const auto& c : g.channels) print(cells(c));
    }
}

// Keys in the order of the table, one channel a line.
void printJson(const std::vector<GroupLines>& groups, const World& world) {
    // The JSON is assembled by hand. The band is the session's bandText, and group names are
    // already UTF-8 from groupsInUse.
    std::string json = "{\n  \"band\": " + jsonString(world.session.bandText) + ",\n  \"groups\": [";
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const GroupLines& group = groups[g];
        json += std::string(g ? "," : "") + "\n    {\"group\": " + std::to_string(group.group) +
                ", \"name\": " + jsonUtf8String(group.name) + ", \"channels\": [";
        for (std::size_t i = 0; i < group.channels.size(); ++i) {
            const ChannelLine& c = group.channels[i];
            json += std::string(i ? "," : "") + "\n      {\"channel\": " + std::to_string(c.number) +
                    ", \"rx\": " + jsonString(c.rx) + ", \"shift\": " + jsonString(c.shift) +
                    ", \"offset\": " + jsonString(c.offset) + ", \"decode\": " + jsonString(c.decode) +
                    ", \"encode\": " + jsonString(c.encode) + ", \"mode\": " + jsonString(c.mode) +
                    ", \"power\": " + jsonString(c.power) + ", \"skip\": " + (c.skip ? "true" : "false") +
                    ", \"lockout\": " + jsonString(c.lockout) + "}";
        }
        // An empty channel array closes on the same line, giving "[]}", so the output stays
        // well-formed.
        json += group.channels.empty() ? "]}" : "\n    ]}";
    }
    // With no groups the output is still valid JSON with an empty "groups" array. Table mode
    // instead writes a note to stderr.
    json += groups.empty() ? "]\n}\n" : "\n  ]\n}\n";
    std::fputs(json.c_str(), stdout);
}

}  // namespace

// An unreadable document or a refused --encoding fails. A document without channels still returns
// 0.
int runList(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lists the channels of a document, group by group: the groups in use with their names, and per\n"
        "channel its number, receive frequency (MHz), shift and offset, decode and encode tones, mode,\n"
        "power, scan skip and busy lockout, as the desktop program shows them. Group names are\n"
        "converted from the code page the document was written in (--encoding).");
    addHelpOption(parser);
    parser.addPositionalArgument("file", "The document file (.dat).");
    parser.addOption({"json", "The same as JSON."});
    addEncodingOption(parser);
    processArguments(parser, arguments, "list");
    if (parser.positionalArguments().size() != 1) return failWith("list: name one document file");

    World world;
    std::string error;
    // The code page is checked before the document is opened. A refused --encoding therefore reads
    // no file.
    const auto codePage = textCodePageOption(parser, world, error);
    if (!codePage) return failWith("list: " + error);
    const std::string path = parser.positionalArguments().front().toStdString();
    if (auto outcome = openDocumentFile(world.documents, path); !outcome)
        return failWithFile(world, "cannot read the document", outcome.reason);
    const std::vector<GroupLines> groups = groupsInUse(world, *codePage);
    // --json prints even when no group is in use. Table mode prints a note to stderr instead, and
    // the exit status is 0 either way.
    if (parser.isSet("json")) printJson(groups, world);
    else if (groups.empty()) std::fprintf(stderr, "tovel-cli: %s holds no channels\n", path.c_str());
    else printTable(groups);
    return 0;
}

}  // namespace tovel::cli
