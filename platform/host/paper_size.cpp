/*
 * Answers which sheet of paper is meant, by a given name or by the user's settings, with
 * libpaper's table of papers as the only source of sizes. FindPaper loads the library first, and
 * every helper takes the loaded functions as its argument. A named paper is looked up directly;
 * without a name, UsersPaper weighs configuration, locale and default in turn. The helpers that
 * search fill the result only when they find a match.
 */
#include "platform/host/paper_size.h"

#include "platform/system_library.h"

#include <langinfo.h>
#include <locale.h>
#include <paper.h>
#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

// The one list of functions used from libpaper. It is expanded twice, in PaperLibrary and in the
// lookup in Libpaper, so the two cannot drift apart.
#define VEXO_PAPER_FUNCTIONS(F)                                                                                  \
    F(defaultpapername) F(paperfirst) F(paperinit) F(papername) F(papernext) F(paperpsheight) F(paperpswidth) \
    F(systempapername) F(systempapersizefile)

struct PaperLibrary {
    VEXO_PAPER_FUNCTIONS(VEXO_LIBRARY_POINTER)
};

// libpaper, loaded and started once.
const PaperLibrary* Libpaper(std::string* reason)
{
    // A static local is initialised once even with several threads calling. A failed load is kept
    // as well and is not tried again.
    static const LoadedLibrary<PaperLibrary> loaded = [] {
        LoadedLibrary<PaperLibrary> library = LoadSystemLibrary<PaperLibrary>(
            "libpaper.so.1", "libpaper",
            [](FunctionFinder& find, PaperLibrary& functions) { VEXO_PAPER_FUNCTIONS(VEXO_LIBRARY_FIND) });
        if (library.ok)
            library.functions.paperinit();
        return library;
    }();
    return loaded.Get(reason);
}

PaperSize SizeOf(const PaperLibrary& lib, const paper* known)
{
    return PaperSize{lib.papername(known), lib.paperpswidth(known), lib.paperpsheight(known)};
}

// Whether PAPERSIZE, or a papersize file that names a paper, is there for
// libpaper to read: without them it would fall back on a default of its own.
bool PaperConfigured(const PaperLibrary& lib)
{
    const char* variable = std::getenv("PAPERSIZE");
    if (variable != nullptr && *variable != '\0')
        return true;
    const char* file = lib.systempapersizefile();
    std::ifstream in(file != nullptr ? file : "");
    std::string word;
    // A word starting with '#' drops the rest of its line: in "# a4" followed by a line "letter",
    // the first word is "#", getline discards " a4", and "letter" then counts as a paper.
    while (in >> word)
        if (word[0] != '#')
            return true;
        else
            std::getline(in, word);
    return false;
}

// PostScript points to whole millimetres, the unit of the locale's figures. Rounding lets sizes in
// whole points match: 595 by 842 points are 209.9 by 297.04 mm, so 210 by 297.
long Millimetres(double points) { return std::lround(points * 25.4 / 72.0); }

// The paper whose size, to the millimetre, the locale's LC_PAPER gives.
bool LocalePaper(const PaperLibrary& lib, PaperSize* paper)
{
    // A locale object of its own leaves the program's current locale as it is.
    locale_t locale = newlocale(LC_PAPER_MASK, "", nullptr);
    if (locale == nullptr)
        return false;
    // glibc gives these two as numbers in place of the string pointer.
    const auto height = static_cast<long>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
    const auto width = static_cast<long>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    freelocale(locale);
    for (const struct paper* p = lib.paperfirst(); p != nullptr; p = lib.papernext(p))
        if (Millimetres(lib.paperpswidth(p)) == width && Millimetres(lib.paperpsheight(p)) == height) {
            *paper = SizeOf(lib, p);
            return true;
        }
    return false;
}

bool PaperNamed(const PaperLibrary& lib, const char* name, PaperSize* paper)
{
    // Case is ignored in the comparison, but the result carries libpaper's own spelling: "A4"
    // finds "a4".
    for (const struct paper* p = lib.paperfirst(); p != nullptr; p = lib.papernext(p))
        if (strcasecmp(lib.papername(p), name) == 0) {
            *paper = SizeOf(lib, p);
            return true;
        }
    return false;
}

PaperSize UsersPaper(const PaperLibrary& lib)
{
    PaperSize size;
    // The locale is asked only when nothing is configured, and before systempapername, whose
    // built-in fallback would otherwise hide it.
    if (!PaperConfigured(lib) && LocalePaper(lib, &size))
        return size;
    char* name = lib.systempapername();
    const bool found = name != nullptr && PaperNamed(lib, name, &size);
    // The name from systempapername is the caller's to free; the size found holds its own copy of
    // the paper's name.
    std::free(name);
    // A configured name that is not in libpaper's table also ends at the default.
    if (!found)
        PaperNamed(lib, lib.defaultpapername(), &size);
    return size;
}

}  // namespace

PaperLookup FindPaper(const std::string& name, PaperSize* paper, std::string* reason)
{
    const PaperLibrary* lib = Libpaper(reason);
    if (lib == nullptr)
        return PaperLookup::NoLibrary;
    if (name.empty()) {
        *paper = UsersPaper(*lib);
        return PaperLookup::Found;
    }
    return PaperNamed(*lib, name.c_str(), paper) ? PaperLookup::Found : PaperLookup::Unknown;
}
