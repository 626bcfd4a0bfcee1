#pragma once
// A document to compare the working one with, taken from a document file
// (NAME.dat with NAME.fre beside it), a memory image or a memory backup (the
// image as a read left it, decoded as a read decodes it).
#include <optional>
#include <string>

#include "document/document_files.h"

namespace tovel {

struct ComparedDocument {
    std::optional<Document> document;
    std::string error;  // why there is none, in words
};

// Reads path with the checks of Open (a document) or of a read (an image of
// the radio's memory size), into a scratch session: the working document
// and its history stay as they are, and nothing is shown to the user.
ComparedDocument loadComparedDocument(DocumentContext& like, const std::string& path);

}  // namespace tovel
