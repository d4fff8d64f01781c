/*
 * Carries out a run without windows, from the request to the exit status. Each input, or the one
 * maze to be made, becomes a Job holding its paths, formats and cells, and its output files are
 * claimed in a FileBatch before any maze is read. The jobs then go one by one through reading,
 * growing and rendering; finished bytes go to the batch, or stay in memory when bound for standard
 * output. The batch commits only after the last job, so a failure in an earlier step returns with
 * nothing committed.
 */
#include "shell/headless_run.h"

#include "maze/maze_bytes.h"
#include "maze/maze_rules.h"
#include "maze/maze_export.h"
#include "maze/maze_way.h"
#include "platform/host/file_batch.h"
#include "platform/host/paper_size.h"
#include "platform/host/readable_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The same dash names standard output where a path is an output, so AddOutputs compares against
// this too.
constexpr const char* StandardInput = "-";
constexpr const char* StandardInputName = "standard input";

// One maze of the run, from where it came to where it goes.
struct Job {
    std::string input;  // as given; empty for --new and --random
    std::string output;
    std::string picture;
    PictureFormat format = PictureFormat::Png;
    std::string animation;
    AnimationFormat motion = AnimationFormat::Png;
    // Filled by ReadInput, then grown in place by RunHeadless before the maze and the picture are
    // made from it.
    MazeCells cells{};
};

// Pairs each kind of complaint with its exit status, so that a caller can print and return in one
// statement. It keeps a reference, so the program description must outlive it.
class Failure {
public:
    explicit Failure(const ProgramDescription& program) : program_(program) {}

    int File(const std::string& sentence) const
    {
        std::fprintf(stderr, "%s: %s\n", program_.name, ReadableText(sentence).c_str());
        return 1;
    }
    int Usage(const std::string& complaint) const
    {
        std::fputs(UsageError(program_, ReadableText(complaint)).c_str(), stderr);
        return 2;
    }

private:
    const ProgramDescription& program_;
};

// The name without its directory and without a .maz ending in either case: dir/Sub.MAZ gives Sub.
// A name that is nothing but .maz is kept whole, since cutting it would leave an empty name.
std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.size() > 4 && strcasecmp(base.c_str() + base.size() - 4, ".maz") == 0)
        base.resize(base.size() - 4);
    return base;
}

std::string LeafName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A PDF is titled with the maze's file name, or its own for a maze that
// comes from no file.
std::string DocumentTitle(const Job& job)
{
    return job.input.empty() || job.input == "-" ? LeafName(job.picture) : LeafName(job.input);
}

// The directory must not be empty, because back() of an empty string is undefined; JobsOf tests
// for that first.
std::string InDirectory(const std::string& directory, const std::string& leaf)
{
    return directory.back() == '/' ? directory + leaf : directory + "/" + leaf;
}

// With several FILEs, each output keeps its input's name in the directory
// OUT: a.maz gives OUT/a.maz and OUT/a.png (OUT/a.svg with --svg).
std::vector<Job> JobsOf(const HeadlessRequest& request)
{
    std::vector<Job> jobs;
    const bool several = request.inputs.size() > 1;
    // A maze that is made rather than read has no input, so one empty name stands in to let the
    // loop run once.
    const std::vector<std::string> inputs = request.source == MazeSource::Files ? request.inputs
                                                                                 : std::vector<std::string>{""};
    for (const std::string& input : inputs) {
        Job job;
        job.input = input;
        const std::string base = BaseName(input);
        if (!request.output.empty())
            job.output = several ? InDirectory(request.output, base + ".maz") : request.output;
        if (!request.picture.empty()) {
            const char* suffix = request.svgPictures ? ".svg" : request.pdfPictures ? ".pdf" : ".png";
            job.picture = several ? InDirectory(request.picture, base + suffix) : request.picture;
            // The format follows the finished name, so a single picture gets it from the name the
            // user gave, and one of several from the suffix just added.
            PictureFormatOf(job.picture, &job.format);
        }
        // Unlike the other two outputs, this path is taken as given even with several inputs.
        job.animation = request.animation;
        AnimationFormatOf(job.animation, &job.motion);
        jobs.push_back(job);
    }
    return jobs;
}

// The directory that several outputs go into must be there.
bool IsDirectory(const std::string& path, std::string* why)
{
    // stat follows symbolic links, so a link that leads to a directory is accepted.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        *why = std::strerror(errno);
        return false;
    }
    // stat succeeded here and so left no error in errno; the reason has to be named outright.
    if (!S_ISDIR(info.st_mode)) {
        *why = std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

// Ends the text with a full stop unless it already has one, so that reasons from strerror and from
// other helpers read alike in a message.
std::string Sentence(const std::string& text)
{
    return !text.empty() && text.back() == '.' ? text : text + ".";
}

// The maze a job starts from, as the window would have it.
bool ReadInput(Job& job, const HeadlessRequest& request, std::string* sentence)
{
    Maze maze;
    maze.NewMaze(10);
    if (request.source == MazeSource::New) {
        maze.NewMaze(request.blocks);
    } else if (request.source == MazeSource::Random || request.source == MazeSource::Perfect) {
        // srand fixes the sequence that rand gives, so it has to come before the maze is drawn.
        // Without a seed the generator is left as it is.
        if (request.seeded)
            std::srand(request.seed);
        maze.NewMaze(request.blocks);
        if (request.source == MazeSource::Random)
            maze.RandMaze();
        else
            maze.PerfectMaze();
    } else {
        const bool fromStandardInput = job.input == StandardInput;
        // Standard input is read into a copy, which goes back into the maze only after a complete
        // read.
        MazeCells cells = maze.Cells();
        const MazeReadResult result =
            fromStandardInput ? ReadMaze(STDIN_FILENO, &cells) : maze.GetMaze(job.input.c_str());
        if (result.status != MazeReadStatus::Complete) {
            char text[2 * MAX_PATH];
            DescribeReadResult(result, fromStandardInput ? StandardInputName : job.input.c_str(), text, sizeof text);
            *sentence = text;
            return false;
        }
        if (fromStandardInput)
            maze.SetCells(cells);
    }
    job.cells = maze.Cells();
    return true;
}

bool WriteStandardOutput(const std::string& bytes, std::string* why)
{
    // Cleared so that a failure which sets no errno is reported as EIO below, not as some older,
    // unrelated error.
    errno = 0;
    // fwrite may only fill the buffer; the flush brings out errors such as a full disk now, while
    // the caller can still act on them.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
        *why = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

// A picture asked to show a way it cannot show is still made: one line says so.
void TellNoWay(const ProgramDescription& program, const Job& job, const MazeWay& way, const std::string& picture)
{
    char words[160];
    DescribeWay(way, words, sizeof words);
    const std::string of = job.input.empty() ? "" : (job.input == StandardInput ? StandardInputName : job.input) + ": ";
    const std::string line = of + words + " The picture " + picture + " is drawn without it.";
    std::fprintf(stderr, "%s: %s\n", program.name, ReadableText(line).c_str());
}

// Where each job's outputs go: an index in the batch, or standard output.
struct Destinations {
    // Zero and above is an index in the batch, so the two special values are negative.
    int maze = NoFile;
    int picture = NoFile;
    int animation = NoFile;
    static constexpr int NoFile = -1;
    static constexpr int Standard = -2;
};

// Every output of the run, checked before anything is made, read or
// opened; 0 when all may be written, else the exit status, told.
int AddOutputs(const std::vector<Job>& jobs, const Failure& fail, FileBatch* batch, std::vector<Destinations>* where)
{
    std::vector<std::string> named;  // each output's option and name, by its index in the batch
    std::vector<const Job*> namedBy;
    std::string refused;
    for (const Job& job : jobs) {
        Destinations to;
        // Each row refers to a path of the job and a slot of `to`, so setting output.slot below
        // fills in `to`, even though the loop variable is const.
        const struct {
            const std::string& path;
            int& slot;
            const char* option;
        } outputs[] = {{job.output, to.maze, "--output"},
                       {job.picture, to.picture, "--export"},
                       {job.animation, to.animation, "--animate"}};
        for (const auto& output : outputs) {
            if (output.path.empty())
                continue;
            if (output.path == StandardInput) {
                output.slot = Destinations::Standard;
                continue;
            }
            // Stays -1 unless the batch already holds this file; then it is the index of the
            // earlier output, which looks up its option and job in the two vectors.
            int same = -1;
            std::string why;
            output.slot = batch->Add(output.path, &same, &why);
            // Only the first refusal is kept, and it is not returned yet: a name clash found in a
            // later output is a usage error and takes precedence, giving status 2 instead of 1.
            if (output.slot < 0 && refused.empty())
                refused = "Could not save " + output.path + ": " + Sentence(why);
            if (same >= 0 && namedBy[same] == &job)
                return fail.Usage(named[same] + " and " + output.option + " " + output.path + " name the same file.");
            // Inputs from different directories can clash this way: x/a.maz and y/a.maz with the
            // directory OUT both become OUT/a.maz.
            if (same >= 0)
                return fail.Usage(namedBy[same]->input + " and " + job.input + " would both be written to " +
                                  output.path + ".");
            if (output.slot >= 0) {
                // Sized by the slot rather than appended to, so that both vectors stay in step
                // with the batch's own indices.
                named.resize(output.slot + 1);
                namedBy.resize(output.slot + 1);
                named[output.slot] = std::string(output.option) + " " + output.path;
                namedBy[output.slot] = &job;
            }
        }
        where->push_back(to);
    }
    return refused.empty() ? 0 : fail.File(refused);
}

// The paper of the run's PDFs, found with the first of them.
class PdfPaper {
public:
    explicit PdfPaper(const std::string& name) : name_(name) {}

    // Null with why when it cannot be found.
    const PaperSize* Get(std::string* why)
    {
        // The lookup waits for the first PDF, so a run without one cannot fail over its paper. A
        // found size is kept for later PDFs, and the pointer returned is good only as long as this
        // object.
        if (!found_) {
            const PaperLookup lookup = FindPaper(name_, &paper_, why);
            if (lookup == PaperLookup::Unknown)
                *why = "there is no paper called " + name_;
            found_ = lookup == PaperLookup::Found;
        }
        return found_ ? &paper_ : nullptr;
    }

private:
    std::string name_;
    PaperSize paper_;
    bool found_ = false;
};

}  // namespace

int RunHeadless(const HeadlessRequest& request, const ProgramDescription& program)
{
    const Failure fail(program);
    std::vector<Job> jobs = JobsOf(request);
    if (request.inputs.size() > 1) {
        std::string why;
        for (const std::string* directory : {&request.output, &request.picture})
            if (!directory->empty() && !IsDirectory(*directory, &why))
                return fail.File("Could not save into " + *directory + ": " + Sentence(why));
    }
    // where[k] holds the destinations of jobs[k]; both keep the same order to the end.
    FileBatch batch;
    std::vector<Destinations> where;
    if (const int status = AddOutputs(jobs, fail, &batch, &where))
        return status;

    // Standard output last, while the files can still be put back: what
    // went there cannot be taken back.
    std::string standardOutput;
    bool toStandardOutput = false;
    PdfPaper paper(request.paper);
    for (size_t k = 0; k < jobs.size(); ++k) {
        Job& job = jobs[k];
        std::string sentence;
        if (!ReadInput(job, request, &sentence))
            return fail.File(sentence);
        if (!job.picture.empty() && job.format == PictureFormat::Png) {
            // The side depends on the maze's size, so this usage error can only be found after
            // reading. Only PNG pictures are held to the limit.
            const long side = PictureSide(job.cells, request.blockSize, request.scale);
            if (side > MaxPictureSide)
                return fail.Usage("--export " + job.picture + " would be " + std::to_string(side) +
                                  " pixels a side, more than a PNG's " + std::to_string(MaxPictureSide) +
                                  ": give a smaller --block-size or --scale.");
        }
        // The animation does its own growing: with 3 passes it starts from these cells and is told
        // 3. Started from the grown cells, it would begin where it should end.
        const MazeCells ungrown = job.cells;
        Grow(job.cells, request.growPasses);
        std::string why;
        if (where[k].animation != Destinations::NoFile) {
            AnimationRequest motion;
            motion.blockSize = request.blockSize;
            motion.scale = request.scale;
            motion.passes = request.growPasses;
            motion.delayMilliseconds = request.frameDelay;
            motion.solve = request.solve;
            // The last frame is the maze grown as far as the animation goes.
            const MazeWay way = request.solve ? FindWay(job.cells) : MazeWay{};
            if (request.solve && way.outcome != WayOutcome::Found)
                TellNoWay(program, job, way, job.animation);
            std::string animation;
            if (!MazeAnimationBytes(ungrown, motion, job.motion, &animation, &why) ||
                !batch.Write(where[k].animation, animation.data(), animation.size(), &why))
                return fail.File("Could not save " + job.animation + ": " + Sentence(why));
        }
        if (where[k].maze != Destinations::NoFile) {
            const std::string text = FormatMaze(job.cells);
            if (where[k].maze == Destinations::Standard) {
                // One string is enough: the path can be a bare dash only with a single job,
                // because with several the dash is taken as a directory, giving -/a.maz.
                standardOutput = text;
                toStandardOutput = true;
            } else if (!batch.Write(where[k].maze, text.data(), text.size(), &why))
                return fail.File("Could not save " + job.output + ": " + Sentence(why));
        }
        if (where[k].picture != Destinations::NoFile) {
            std::string picture;
            const MazeWay way = request.solve ? FindWay(job.cells) : MazeWay{};
            if (request.solve && way.outcome != WayOutcome::Found)
                TellNoWay(program, job, way, job.picture);
            // Without --solve this relies on a default MazeWay not counting as Found; otherwise an
            // empty way would be passed on to be drawn.
            const MazeWay* drawn = way.outcome == WayOutcome::Found ? &way : nullptr;
            const PaperSize* sheet = job.format == PictureFormat::Pdf ? paper.Get(&why) : nullptr;
            // A PDF is laid out on the sheet and takes neither block size nor scale. When no paper
            // was found, the null test stops before the sheet is used, and `why` still holds the
            // reason from the lookup.
            const bool made = job.format == PictureFormat::Pdf
                                  ? sheet != nullptr && MazeDocumentBytes(job.cells, sheet->width, sheet->height,
                                                                          DocumentTitle(job), PictureExtras{drawn},
                                                                          &picture, &why)
                                  : MazePictureBytes(job.cells, request.blockSize, request.scale, job.format,
                                                     &picture, &why, drawn);
            if (!made || !batch.Write(where[k].picture, picture.data(), picture.size(), &why))
                return fail.File("Could not save " + job.picture + ": " + Sentence(why));
        }
    }
    // Still negative after a failed commit, it means that standard output failed; otherwise it is
    // the batch index of the file that did.
    int failed = -1;
    std::string why;
    // Run from within Commit. With nothing meant for standard output it reports success, so that
    // the commit is not undone for its sake.
    const auto writeStandardOutput = [&](std::string* reason) {
        return !toStandardOutput || WriteStandardOutput(standardOutput, reason);
    };
    if (!batch.Commit(&failed, &why, writeStandardOutput))
        return fail.File(failed < 0 ? "Could not write standard output: " + Sentence(why)
                                    : "Could not save " + batch.Name(failed) + ": " + Sentence(why));
    return 0;
}
