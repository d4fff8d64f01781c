// The size of the user's paper, as Debian's programs find it.
#pragma once

#include <string>

// A sheet of paper, in PostScript points (1/72 inch), upright.
struct PaperSize {
    std::string name;  // as libpaper spells it: "a4", "letter", ...
    double width = 0, height = 0;
};

// The user's paper: PAPERSIZE, else the file PAPERCONF names or
// /etc/papersize, as libpaper reads them; with none of them, the locale's
// paper (LC_PAPER), and failing that libpaper's own default.
PaperSize UsersPaper();

// The paper called `name` (in any case); false when there is no such paper.
bool PaperNamed(const std::string& name, PaperSize* paper);
