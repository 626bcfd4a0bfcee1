#pragma once
// The undo and redo history of the working document. Each step keeps the
// whole document as it stood after the step (a document with its channels is
// about 60 KB), so any change, however it was made, is undone by putting the
// state before it back. The group the grid shows is a view setting: it is
// neither a change nor restored.
//
// A change becomes one step when its caller runs it through record(); a
// record() inside another belongs to the outer step, so an operation that
// changes many channels (a paste, an import) is undone at once. A change
// made outside record() still becomes a step of its own before the next one
// is taken or undone, so nothing is lost to an undo.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "document/records.h"
#include "document/step_name.h"
#include "freq/frequency.h"

namespace tovel {

// Typing: a step that names the same value as the step before it, with no
// undo or other step in between, joins that step (the keystrokes of one field
// are undone together).
enum class Merge { No, Typing };

class EditHistory {
public:
    // Steps kept; the oldest go first.
    static constexpr std::size_t kMaxSteps = 200;

    // Forgets every step: `now` is as far as undo goes.
    void reset(const Document& now);

    // Runs change (which edits doc) as one step called label; an empty label
    // is derived from what changed ("RX frequency of channel 5"). A change
    // that leaves the document as it was is no step.
    template <class Change>
    void record(Document& doc, const BandLimits& band, StepName label, Change&& change, Merge merge = Merge::No) {
        if (depth_ > 0) {
            std::forward<Change>(change)();
            return;
        }
        settle(doc, band);
        ++depth_;
        try {
            std::forward<Change>(change)();
        } catch (...) {
            --depth_;
            commit(doc, band, std::move(label), merge);
            throw;
        }
        --depth_;
        commit(doc, band, std::move(label), merge);
    }

    // A change made outside record() becomes a step of its own.
    void settle(const Document& doc, const BandLimits& band);

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < states_.size(); }
    // What the next undo or redo restores; empty when there is none.
    StepName undoLabel() const;
    StepName redoLabel() const;

    // Puts the state before the last step (or after the next) into doc,
    // keeping its shown group. False when there is nothing to undo or redo.
    bool undo(Document& doc, const BandLimits& band);
    bool redo(Document& doc, const BandLimits& band);

    std::size_t steps() const { return states_.empty() ? 0 : states_.size() - 1; }

    // Called after every step taken, joined, undone or redone and after a
    // reset (the Edit menu follows it).
    std::function<void()> changed;

private:
    void commit(Document& doc, const BandLimits& band, StepName label, Merge merge);
    void push(const Document& doc, StepName label);
    void restore(Document& doc, const Document& state) const;
    void tell() const {
        if (changed) changed();
    }

    struct State {
        Document document;
        StepName label;  // of the step that led here; empty for the first state
    };
    std::deque<State> states_;
    std::size_t current_ = 0;
    int depth_ = 0;
    bool typingOpen_ = false;  // the last step may take further keystrokes
};

// Equal but for the group the grid shows.
bool sameDocumentContent(const Document& a, const Document& b);

}  // namespace tovel
