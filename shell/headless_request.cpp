/*
 * Turns the parsed command line into a HeadlessRequest, or decides that the run opens windows or
 * ends as a usage error. ReadHeadlessRequest first has TakeOption read the values one by one and
 * note in Given which options were there. DecidedByCombination then weighs the options against one
 * another, and CheckOutputs holds the output names and formats against the number of FILEs. The
 * order counts: the later checks rely on what the earlier ones have ruled out.
 */
#include "shell/headless_request.h"

#include "maze/maze.h"
#include "maze/maze_export.h"
#include "platform/host/paper_size.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// A null second field marks an option that takes no value. TakeOption matches the long name, so
// "o,output" has to reach it as "output". The limits are written out in these texts and again in
// TakeOption's complaints, so a changed limit has to be changed in both places.
const ProgramOption HeadlessOptions[] = {
    {"new", "N", "Start from a blank maze of N blocks per side (10 to 30), as File > New makes it."},
    {"random", "N", "Start from a random maze of N blocks per side (10 to 30), as File > New and then Maze > "
                    "Random make it."},
    {"perfect", "N", "Start from a perfect maze of N blocks per side (10 to 30), as Ctrl+Shift+R makes it: one "
                     "opening at the top, one at the bottom, every open block reachable and one way between any "
                     "two."},
    {"seed", "S", "With --random or --perfect: the random generator's starting number, 0 to 4294967295. Without "
                  "it a run gives the maze of the program's first Maze > Random or Ctrl+Shift+R."},
    {"grow", "PASSES", "Grow the maze as a right click does, PASSES passes (0 or more); growth stops early once "
                       "a pass changes nothing."},
    {"o,output", "OUT", "Write the maze to OUT as a .maz file, as File > Save writes it (- for standard output)."},
    {"export", "OUT", "Write the maze to OUT as a picture of what its window shows: PNG, SVG or PDF, as the name "
                      "ends in .png, .svg or .pdf. A PDF is one page of the user's paper with the maze as large as "
                      "the margins allow, in vector form, titled with the maze's file name."},
    {"paper", "NAME", "With a PDF: the paper to lay it out on (a4, letter, legal, a3, a5, ...). Without it, the "
                      "paper PAPERSIZE names, else /etc/papersize (or the file PAPERCONF names), else the locale's."},
    {"animate", "OUT", "Write the growth to OUT as an animation, animated PNG or GIF as the name ends in .png or "
                       ".gif: the maze, then a frame after each pass that changed it, each frame the picture "
                       "--export makes after as many passes; it plays over and over. Without --grow it grows to "
                       "rest."},
    {"frame-delay", "MS", "With --animate: how long each frame stays, 20 to 6000 milliseconds (default 200); the "
                          "last stays ten times as long."},
    {"block-size", "PX", "With --export and --animate: the block size of the picture in pixels, 4 to 999 "
                         "(default 20). A PNG may be at most 10000 pixels a side: blocks times PX times R."},
    {"scale", "R", "With --export and --animate: the picture's pixel ratio, 0.25 to 8 (default 1); 2 gives the "
                   "picture a screen of twice the density shows."},
    {"svg", nullptr, "With several FILEs: write the pictures as SVG, not PNG."},
    {"pdf", nullptr, "With several FILEs: write the pictures as PDF, not PNG."},
    {"solve", nullptr, "With --export and --animate: draw the way through (the shortest way between the two "
                       "openings) into the picture, as the key S shows it: on a second page of a PDF, the "
                       "solution key, and on the last frame of an animation. A maze without one is drawn without "
                       "it, with a line on standard error saying why."},
    {"no-journal", nullptr, "Keep no journal of unsaved mazes: a Vexo that is killed loses their changes, and the "
                            "next start offers nothing back. Without it, journals are kept in "
                            "$XDG_STATE_HOME/vexo (~/.local/state/vexo)."},
};
const int HeadlessOptionCount = sizeof HeadlessOptions / sizeof HeadlessOptions[0];

namespace {

// A whole number from `low` to `high`, written in decimal.
bool ReadWhole(const std::string& text, long long low, long long high, long long* value)
{
    // Only digits pass, so a sign, a space or a decimal point is refused. At most 18 digits fit a
    // long long with room to spare, which is why strtoll needs no overflow check; leading zeros
    // count towards the 18.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18)
        return false;
    *value = std::strtoll(text.c_str(), nullptr, 10);
    // The number is stored even when it is out of range, so callers may use it only after true.
    return *value >= low && *value <= high;
}

// A ratio from 0.25 to 8 in plain decimal notation. Allowing only digits and points keeps out the
// other forms strtod reads: signs, exponents, hexadecimal, "inf" and "nan".
bool ReadRatio(const std::string& text, double* value)
{
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    *value = std::strtod(text.c_str(), &end);
    // The end pointer catches what the character test lets through: "1.2.3" stops at the second
    // point, and "." alone converts nothing, so neither ends at the NUL.
    return errno == 0 && *end == '\0' && std::isfinite(*value) && *value >= 0.25 && *value <= 8.0;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Which options were on the command line, kept apart from their values because a value cannot
// tell: an --output with an empty name was given and is refused for it, while an absent one is no
// error.
struct Given {
    bool newMaze = false, random = false, perfect = false, seed = false, solve = false, grow = false;
    bool output = false, picture = false, blockSize = false, scale = false, svg = false, pdf = false;
    bool paper = false, animate = false, frameDelay = false;
};

// Reads one option's value into the request; false with the complaint.
bool TakeOption(const GivenOption& option, HeadlessRequest* r, Given* given, std::string* complaint)
{
    long long whole = 0;
    const std::string& v = option.value;
    if (option.name == "new" || option.name == "random" || option.name == "perfect") {
        if (!ReadWhole(v, Minblocks, Maxblocks, &whole)) {
            *complaint = "--" + option.name + " wants a number of blocks from 10 to 30, not " + Quoted(v) + ".";
            return false;
        }
        // The three options share this field, so --new 12 --random 20 leaves 20 here. Both flags
        // are set by then, and DecidedByCombination refuses the pair.
        r->blocks = static_cast<int16_t>(whole);
        (option.name == "new" ? given->newMaze : option.name == "random" ? given->random : given->perfect) = true;
    } else if (option.name == "seed") {
        // Read as a long long, 4294967296 is seen as too large and refused; read straight into 32
        // bits it could wrap to 0.
        if (!ReadWhole(v, 0, UINT32_MAX, &whole)) {
            *complaint = "--seed wants a number from 0 to 4294967295, not " + Quoted(v) + ".";
            return false;
        }
        r->seed = static_cast<uint32_t>(whole);
        r->seeded = given->seed = true;
    } else if (option.name == "grow") {
        if (!ReadWhole(v, 0, INT32_MAX, &whole)) {
            *complaint = "--grow wants a number of passes from 0 up, not " + Quoted(v) + ".";
            return false;
        }
        r->growPasses = static_cast<int32_t>(whole);
        // The flag makes --grow 0 differ from no --grow at all: with --animate, the first keeps
        // its 0 passes and the second grows to rest.
        given->grow = true;
    } else if (option.name == "output") {
        r->output = v;
        given->output = true;
    } else if (option.name == "export") {
        r->picture = v;
        given->picture = true;
    } else if (option.name == "block-size") {
        if (!ReadWhole(v, Minsize, 999, &whole)) {
            *complaint = "--block-size wants a number of pixels from 4 to 999, not " + Quoted(v) + ".";
            return false;
        }
        r->blockSize = static_cast<int16_t>(whole);
        given->blockSize = true;
    } else if (option.name == "scale") {
        if (!ReadRatio(v, &r->scale)) {
            *complaint = "--scale wants a ratio from 0.25 to 8, not " + Quoted(v) + ".";
            return false;
        }
        given->scale = true;
    } else if (option.name == "svg") {
        r->svgPictures = given->svg = true;
    } else if (option.name == "solve") {
        r->solve = given->solve = true;
    } else if (option.name == "pdf") {
        r->pdfPictures = given->pdf = true;
    } else if (option.name == "paper") {
        // A libpaper that cannot be loaded is told of when the first PDF is made.
        PaperSize known;
        std::string why;
        // Only an unknown name is a usage error. The size found and the reason in `why` are
        // dropped, and the request carries the name alone.
        if (FindPaper(v, &known, &why) == PaperLookup::Unknown) {
            *complaint = "--paper wants the name of a paper size (a4, letter, legal, a3, a5, ...), not " +
                         Quoted(v) + ".";
            return false;
        }
        r->paper = v;
        given->paper = true;
    } else if (option.name == "animate") {
        r->animation = v;
        given->animate = true;
    } else if (option.name == "frame-delay") {
        if (!ReadWhole(v, 20, 6000, &whole)) {
            *complaint = "--frame-delay wants a number of milliseconds from 20 to 6000, not " + Quoted(v) + ".";
            return false;
        }
        r->frameDelay = static_cast<int>(whole);
        given->frameDelay = true;
    }
    // An option without a branch above, such as no-journal, is accepted and leaves the request as
    // it was.
    return true;
}

// The rules between the options, each broken one told in its own words.
// True once they decide the run: windows (no complaint) or a usage error.
bool DecidedByCombination(const HeadlessRequest& r, const Given& g, std::string* complaint)
{
    const bool files = !r.inputs.empty();
    const bool output = g.output || g.picture || g.animate;
    // The flags add up as 0 or 1, and the FILEs count as one source however many there are: three
    // FILEs with --random make 2.
    const int sources = g.newMaze + g.random + g.perfect + files;
    // The chain tells only the first broken rule, and its order matters: past the tests of
    // `output` and `sources` there is somewhere to write and exactly one source. --no-journal has
    // no flag in Given, so on its own it still opens windows.
    if (!output && (g.newMaze || g.random || g.perfect || g.grow || g.seed || g.blockSize || g.scale || g.svg ||
                    g.solve || g.pdf || g.paper || g.frameDelay))
        *complaint = "--new, --random, --perfect and --grow need --output, --export or --animate to say where the "
                     "maze goes.";
    else if (!output)
        return true;
    else if (sources > 1)
        *complaint = "Give one source of mazes: FILEs, --new, --random or --perfect.";
    else if (sources == 0)
        *complaint = "--output, --export and --animate need a maze: FILE, - (standard input), --new N, --random N "
                     "or --perfect N.";
    else if (g.seed && !g.random && !g.perfect)
        *complaint = "--seed is only for --random and --perfect.";
    else if ((g.blockSize || g.scale || g.solve) && !g.picture && !g.animate)
        *complaint = "--block-size, --scale and --solve are only for --export and --animate.";
    else if (g.frameDelay && !g.animate)
        *complaint = "--frame-delay is only for --animate.";
    else if (g.svg && g.pdf)
        *complaint = "Give --svg or --pdf, not both.";
    else if (g.animate && r.animation.empty())
        *complaint = "--animate wants a file name.";
    else if (g.output && r.output.empty())
        *complaint = "--output wants a file name.";
    else if (g.picture && r.picture.empty())
        *complaint = "--export wants a file name.";
    else
        return false;
    // Reached only with a complaint set. The earlier return of true leaves it as it was, and that
    // is how the caller tells windows from a usage error.
    return true;
}

// True here means the request may run, the opposite sense to DecidedByCombination; false comes
// with a complaint.
bool CheckOutputs(const HeadlessRequest& r, const Given& g, std::string* complaint)
{
    // A maze made by --new, --random or --perfect has no inputs, so it goes through the same
    // checks as a single FILE.
    const bool several = r.inputs.size() > 1;
    if (several && g.animate) {
        *complaint = "--animate takes one maze; give one FILE.";
        return false;
    }
    // With several FILEs the picture format comes from --svg or --pdf and not from a name's
    // ending, so only --pdf can make use of a paper.
    if (several && g.paper && !g.pdf) {
        *complaint = "--paper is only for PDF pictures: --export OUT.pdf, or --pdf with several FILEs.";
        return false;
    }
    if (several) {
        for (const std::string& input : r.inputs)
            if (input == "-") {
                *complaint = "Standard input (-) can be read only as the one FILE.";
                return false;
            }
        if (r.output == "-") {
            *complaint = "With several FILEs, --output names a directory, not standard output.";
            return false;
        }
        // The ending of the --export name is left unchecked here, since it does not choose the
        // format for several FILEs.
        return true;
    }
    // At most one of the two is set, as DecidedByCombination has refused both together, so the
    // complaint names the one that was given.
    if (g.svg || g.pdf) {
        *complaint = std::string(g.svg ? "--svg" : "--pdf") +
                     " is only for several FILEs; with one, the name given to --export says the format.";
        return false;
    }
    // This starting value stands when there is no --export, so the paper test below asks for
    // g.picture before it believes the format.
    PictureFormat format = PictureFormat::Png;
    if (g.picture && !PictureFormatOf(r.picture, &format)) {
        *complaint = "--export makes .png, .svg and .pdf pictures, not " + Quoted(r.picture) + ".";
        return false;
    }
    AnimationFormat moving = AnimationFormat::Png;
    if (g.animate && !AnimationFormatOf(r.animation, &moving)) {
        *complaint = "--animate makes .png and .gif animations, not " + Quoted(r.animation) + ".";
        return false;
    }
    // Refuses --paper beside --export a.png, and also when the only output is a .maz file or an
    // animation.
    if (g.paper && !(g.picture && format == PictureFormat::Pdf)) {
        *complaint = "--paper is only for PDF pictures: --export OUT.pdf, or --pdf with several FILEs.";
        return false;
    }
    return true;
}

}  // namespace

// `complaint` must be empty on entry, because an empty one after DecidedByCombination is read as a
// run with windows. The request is built in a local and copied out at the end, so the caller's
// stays untouched unless the result is Headless.
RunKind ReadHeadlessRequest(const CommandLineOutcome& outcome, HeadlessRequest* request, std::string* complaint)
{
    HeadlessRequest r;
    Given given;
    r.inputs = outcome.files;
    for (const GivenOption& option : outcome.options)
        if (!TakeOption(option, &r, &given, complaint))
            return RunKind::UsageError;
    if (DecidedByCombination(r, given, complaint))
        return complaint->empty() ? RunKind::Windows : RunKind::UsageError;
    if (!CheckOutputs(r, given, complaint))
        return RunKind::UsageError;
    // Exactly one source is left by now, so the order of these tests does not matter and Files
    // needs no test of its own.
    r.source = given.newMaze   ? MazeSource::New
               : given.random  ? MazeSource::Random
               : given.perfect ? MazeSource::Perfect
                               : MazeSource::Files;
    // The largest count stands for growing until a pass changes nothing. A --grow that was given
    // keeps its number, 0 included.
    if (given.animate && !given.grow)
        r.growPasses = INT32_MAX;  // an animation of growth shows it to the end
    *request = r;
    return RunKind::Headless;
}
