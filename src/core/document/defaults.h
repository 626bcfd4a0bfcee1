#pragma once
// The values a new document starts from, before a template replaces them.
#include "document/session.h"

namespace tovel {

struct CivilDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};

CivilDate todayDate();

// Fills the working document and the radio-information record of the session
// with the defaults, in their fixed order. Members the defaults do not name
// (channel slots beyond the count, roger-beep patterns 6..8, most of the common
// channel) keep what they held.
void applyDefaults(DocumentSession& session, const CivilDate& today);

}  // namespace tovel
