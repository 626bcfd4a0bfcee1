/*
 * Keeps undo steps as whole-document snapshots: current_ indexes the state the working document
 * should match, and any later states serve redo. record() in the header calls settle() before a
 * change, which absorbs edits made outside record(). It then calls commit() after the change,
 * which names it and either pushes a step or folds a keystroke into the open typing step. push()
 * drops the redo tail and the oldest state when the list is full. undo() and redo() settle, move
 * current_ and copy a snapshot back with the shown group kept.
 */
#include "document/edit_history.h"

#include "base/text_ids.h"
#include "document/document_diff.h"

namespace tovel {

bool sameDocumentContent(const Document& a, const Document& b) {
    if (a.slots != b.slots) return false;
    // With the same group a plain record comparison does, with no copy; otherwise a's record is
    // copied with b's group put in, so only the group is ignored.
    if (a.record.optFeatures.currentGroup == b.record.optFeatures.currentGroup) return a.record == b.record;
    DocumentRecord shown = a.record;
    shown.optFeatures.currentGroup = b.record.optFeatures.currentGroup;
    return shown == b.record;
}

void EditHistory::reset(const Document& now) {
    states_.clear();
    states_.push_back({now, {}});
    current_ = 0;
    typingOpen_ = false;
    tell();
}

void EditHistory::settle(const Document& doc, const BandLimits& band) {
    if (states_.empty()) {
        reset(doc);
        return;
    }
    if (sameDocumentContent(doc, states_[current_].document)) return;
    StepName label = changeLabel(documentDifferences(states_[current_].document, doc, band));
    if (label.empty()) {
        // Only the stored form changed (a window writing back what it shows):
        // nothing the user could tell apart, so no step of its own.
        states_[current_].document = doc;
        return;
    }
    push(doc, std::move(label));
    typingOpen_ = false;
}

void EditHistory::commit(Document& doc, const BandLimits& band, StepName label, Merge merge) {
    const Document& before = states_[current_].document;
    if (sameDocumentContent(doc, before)) return;
    if (label.empty()) label = changeLabel(documentDifferences(before, doc, band));
    // An empty label marks the first state, so a real change always gets a name, this fallback
    // when the diff names nothing.
    if (label.empty()) label = {"change", text_id::kStepChanges, 1};
    // Joining needs an open typing step, a current state that is not the first, no redo states
    // after it and the same label: typing 1 then 12 into one field leaves a single step holding
    // 12.
    const bool joins = merge == Merge::Typing && typingOpen_ && current_ > 0 && current_ + 1 == states_.size() &&
                       states_[current_].label == label;
    if (joins) {
        if (sameDocumentContent(doc, states_[current_ - 1].document)) {
            // Typed back to where the step began: no step is left.
            states_.pop_back();
            --current_;
            typingOpen_ = false;
            tell();
            return;
        }
        states_[current_].document = doc;
        tell();
        return;
    }
    push(doc, std::move(label));
    typingOpen_ = merge == Merge::Typing;
}

void EditHistory::push(const Document& doc, StepName label) {
    // Cuts the redo tail: with current_ 3 of 6 states, states 4 and 5 go and the new state becomes
    // index 4; past kMaxSteps + 1 states the oldest goes, keeping the base plus kMaxSteps steps.
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
    states_.push_back({doc, std::move(label)});
    if (states_.size() > kMaxSteps + 1) states_.pop_front();
    current_ = states_.size() - 1;
    tell();
}

void EditHistory::restore(Document& doc, const Document& state) const {
    const int16_t shownGroup = doc.record.optFeatures.currentGroup;
    doc = state;
    doc.record.optFeatures.currentGroup = shownGroup;
}

StepName EditHistory::undoLabel() const { return canUndo() ? states_[current_].label : StepName{}; }

StepName EditHistory::redoLabel() const { return canRedo() ? states_[current_ + 1].label : StepName{}; }

bool EditHistory::undo(Document& doc, const BandLimits& band) {
    // Settling first turns an unrecorded edit into a step, so this undo takes that edit back
    // instead of dropping it.
    settle(doc, band);
    typingOpen_ = false;
    if (!canUndo()) return false;
    --current_;
    restore(doc, states_[current_].document);
    tell();
    return true;
}

bool EditHistory::redo(Document& doc, const BandLimits& band) {
    settle(doc, band);
    typingOpen_ = false;
    if (!canRedo()) return false;
    ++current_;
    restore(doc, states_[current_].document);
    tell();
    return true;
}

}  // namespace tovel
