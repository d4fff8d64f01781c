#include "platform/host/paper_size.h"

#include <langinfo.h>
#include <locale.h>
#include <paper.h>
#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {

void StartLibpaper()
{
    static std::once_flag started;
    std::call_once(started, [] { paperinit(); });
}

PaperSize SizeOf(const paper* known)
{
    return PaperSize{papername(known), paperpswidth(known), paperpsheight(known)};
}

// Whether PAPERSIZE, or a papersize file that names a paper, is there for
// libpaper to read: without them it would fall back on a default of its own.
bool PaperConfigured()
{
    const char* variable = std::getenv("PAPERSIZE");
    if (variable != nullptr && *variable != '\0')
        return true;
    const char* file = systempapersizefile();
    std::ifstream in(file != nullptr ? file : "");
    std::string word;
    while (in >> word)
        if (word[0] != '#')
            return true;
        else
            std::getline(in, word);
    return false;
}

long Millimetres(double points) { return std::lround(points * 25.4 / 72.0); }

// The paper whose size, to the millimetre, the locale's LC_PAPER gives.
bool LocalePaper(PaperSize* paper)
{
    locale_t locale = newlocale(LC_PAPER_MASK, "", nullptr);
    if (locale == nullptr)
        return false;
    // glibc gives these two as numbers in place of the string pointer.
    const auto height = static_cast<long>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
    const auto width = static_cast<long>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    freelocale(locale);
    for (const struct paper* p = paperfirst(); p != nullptr; p = papernext(p))
        if (Millimetres(paperpswidth(p)) == width && Millimetres(paperpsheight(p)) == height) {
            *paper = SizeOf(p);
            return true;
        }
    return false;
}

}  // namespace

PaperSize UsersPaper()
{
    StartLibpaper();
    PaperSize size;
    if (!PaperConfigured() && LocalePaper(&size))
        return size;
    char* name = systempapername();
    const bool found = name != nullptr && PaperNamed(name, &size);
    std::free(name);
    if (!found)
        PaperNamed(defaultpapername(), &size);
    return size;
}

bool PaperNamed(const std::string& name, PaperSize* paper)
{
    StartLibpaper();
    for (const struct paper* p = paperfirst(); p != nullptr; p = papernext(p))
        if (strcasecmp(papername(p), name.c_str()) == 0) {
            *paper = SizeOf(p);
            return true;
        }
    return false;
}
