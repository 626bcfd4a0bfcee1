#pragma once
// The document state of one run: the working document that every window edits,
// the saved copy through which files are read and written, the model and band
// the document belongs to, and the radio-information record.
#include <string>

#include "document/edit_history.h"
#include "document/model.h"
#include "document/radio_info.h"
#include "document/records.h"
#include "freq/frequency.h"

namespace tovel {

struct DocumentSession {
    // The working document carries this program's data version from the start.
    DocumentSession() { working.record.dataVersion = kDataVersion; }

    Document working;
    Document saved;

    std::string modelFamily = kModelFamily;
    std::string bandText = kBandText;
    BandLimits band = ParseBandLimits(kBandText);

    std::string documentPath = "new.dat";
    bool untitled = true;
    bool initialSettings = false;  // the next new document uses the plain template

    RadioInfoRecord radioInfo;

    // Undo and redo of the working document. New, Open and a read from the
    // radio start it afresh.
    EditHistory history;

    // Runs change on the working document as one undo step (see EditHistory).
    template <class Change>
    void recordChange(StepName label, Change&& change, Merge merge = Merge::No) {
        history.record(working, band, std::move(label), std::forward<Change>(change), merge);
    }
    bool undo() { return history.undo(working, band); }
    bool redo() { return history.redo(working, band); }
    // The working document as it stands is where undo stops.
    void startHistory() { history.reset(working); }

    // Sets the band text and derives the limits again.
    void setBand(std::string bandTextIn) {
        bandText = std::move(bandTextIn);
        band = ParseBandLimits(bandText);
    }
};

}  // namespace tovel
