#pragma once
// The document the templates in Init/ hold.
#include <string>

#include "document/session.h"

namespace tovel::templates {

// Fills the working document of the session: the defaults of a new document,
// then the country plans in groups 0..2 with their emergency channels 9 and
// 19, then the VFO channel 521 the defaults made. Returns an empty text, or
// what is wrong with a plan (a frequency outside the band, a group whose name
// is not the plan's).
std::string fillTemplateDocument(DocumentSession& session);

}  // namespace tovel::templates
