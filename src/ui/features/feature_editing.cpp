/*
 * Looks a text id up in the shared language table.
 */
#include "features/feature_editing.h"

#include "window_helpers.h"

namespace tovel {

QString FeatureEditing::text(int id) const { return LanguageText(texts, id); }

}  // namespace tovel
