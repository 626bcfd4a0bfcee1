#pragma once
// What a printed copy of a document holds, as titled tables of display texts:
// a first part with the radio-wide settings (model and band, the optional
// features by caption and shown value, the groups with their names and
// whether they are in use), then the channel list of each group in use. The
// painter only lays these tables out on pages; every word comes from here.
#include <string>
#include <vector>

#include "base/prompt.h"
#include "document/session.h"

namespace tovel {

struct PrintTable {
    std::string title;                      // above the table; may be empty
    std::vector<std::string> headings;      // one per column
    std::vector<bool> rightAligned;         // per column: numbers stand right-aligned
    std::vector<std::vector<std::string>> rows;
    bool narrow = false;                    // may stand in a column beside the narrow tables next to it
};

// A part that starts on a new page; a table too long for one page continues
// on the next ones.
struct PrintSection {
    std::string title;
    std::vector<PrintTable> tables;
};

struct PrintLayout {
    std::string documentName;  // in the header of every page
    std::string pageOfText;    // "Page %1 of %2"
    std::vector<PrintSection> sections;
};

// Groups 0..13 are in use by their valid flag; the MEM group, which has no
// flag, when it holds a channel.
bool groupInUseForPrint(const Document& document, int group);
// A group in use that holds channels gets pages of its own; an empty one is
// only listed in the group table of the settings page.
bool groupGetsPage(const Document& document, int group);

// The printout of the session's working document in the language of texts.
// Factory mode adds the settings only it shows. Reads the document only.
PrintLayout printLayout(const DocumentSession& session, const TextLookup& texts, bool factoryMode);

// "Page 2 of 5" from the page text's %1 and %2.
std::string pageNumberText(const std::string& pageOfText, int page, int pages);

}  // namespace tovel
