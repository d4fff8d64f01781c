// Pictures as pages of a PDF document, through cairo: every figure as a
// vector path, so the page prints sharp at any size.
#pragma once

#include "platform/graphics/vector_picture.h"

#include <string>

struct PdfPage {
    double width = 0, height = 0;  // in points
    double margin = 0;             // kept clear on every side
};

// One page of `page`'s size for each picture, the picture as large as the
// margins allow and centred; `title` is the document's title. False with
// the library's words in `reason`.
bool EncodePdf(const std::vector<VectorPicture>& pictures, const PdfPage& page, const std::string& title,
               std::string* pdf, std::string* reason);
