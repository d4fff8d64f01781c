// The size of the user's paper, as Debian's programs find it, through
// libpaper, which is loaded the first time a paper is looked for: only a
// picture laid out on paper needs it.
#pragma once

#include <string>

// A sheet of paper, in PostScript points (1/72 inch), upright.
struct PaperSize {
    std::string name;  // as libpaper spells it: "a4", "letter", ...
    double width = 0, height = 0;
};

enum class PaperLookup { Found, Unknown, NoLibrary };

// The paper called `name` (in any case). With an empty name, the user's:
// PAPERSIZE, else the file PAPERCONF names or /etc/papersize, as libpaper
// reads them; with none of them, the locale's paper (LC_PAPER), and failing
// that libpaper's own default. Unknown when there is no such paper;
// NoLibrary, with the loader's words in `reason`, when libpaper cannot be
// loaded.
PaperLookup FindPaper(const std::string& name, PaperSize* paper, std::string* reason);
