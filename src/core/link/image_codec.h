#pragma once
// Between the working document and the radio memory image.
#include "document/session.h"
#include "link/memory_image.h"

namespace tovel {

// Fills the image from the working document before a write. The document changes only
// in two ways: each channel in use gets its isEmpty recomputed, and modelInfo is taken
// from the session's model family and band text. Bytes the encoder does not own keep
// what the image held (the last read). A channel whose receive frequency cannot be put
// in the radio's form is not sent: it gets no presence or scan bit and its slot stays
// 0xFF.
void encodeImage(DocumentSession& session, MemoryImage& image);

// Fills the working document from the image after a read. The channel table is rebuilt
// in ascending channel order; each table position takes only the fields the image
// carries and keeps its other fields. Of the record, only the fields with an image
// location change. The session takes the model family and band of the image and derives
// the band limits again. A slot whose frequency bytes are 0xFFFF (never programmed)
// counts as no channel.
void decodeImage(const MemoryImage& image, DocumentSession& session);

// What a read from the radio leaves: the image decoded into the working document,
// which is then untitled and named "new.dat" (saving it asks for a name).
void takeRadioImage(const MemoryImage& image, DocumentSession& session);

}  // namespace tovel
