#include "shell/headless_run.h"

#include "maze/maze_bytes.h"
#include "maze/maze_rules.h"
#include "maze/maze_export.h"
#include "maze/maze_way.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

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
    MazeCells cells{};
};

struct Written {
    std::string path;  // "-" for standard output
    std::string bytes;
};

class Failure {
public:
    explicit Failure(const ProgramDescription& program) : program_(program) {}

    int File(const std::string& sentence) const
    {
        std::fprintf(stderr, "%s: %s\n", program_.name, sentence.c_str());
        return 1;
    }
    int Usage(const std::string& complaint) const
    {
        std::fputs(UsageError(program_, complaint).c_str(), stderr);
        return 2;
    }

private:
    const ProgramDescription& program_;
};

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
            PictureFormatOf(job.picture, &job.format);
        }
        job.animation = request.animation;
        AnimationFormatOf(job.animation, &job.motion);
        jobs.push_back(job);
    }
    return jobs;
}

// The directory that several outputs go into must be there.
bool IsDirectory(const std::string& path, std::string* why)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        *why = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        *why = std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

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
        if (request.seeded)
            std::srand(request.seed);
        maze.NewMaze(request.blocks);
        if (request.source == MazeSource::Random)
            maze.RandMaze();
        else
            maze.PerfectMaze();
    } else {
        const bool fromStandardInput = job.input == StandardInput;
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

// An output file as it was before the run: gone again, or given back its
// bytes, should a later output fail.
struct Earlier {
    std::string path;
    bool existed = false;
    std::string bytes;
};

Earlier EarlierOf(const std::string& path)
{
    Earlier earlier{path, false, {}};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return earlier;
    earlier.existed = true;
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        earlier.bytes.append(chunk, n);
    std::fclose(file);
    return earlier;
}

void PutBack(const std::vector<Earlier>& replaced)
{
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        if (it->existed) {
            char reason[256];
            ReplaceFileContents(it->path.c_str(), it->bytes.data(), it->bytes.size(), reason, sizeof reason);
        } else {
            std::remove(it->path.c_str());
        }
    }
}

bool WriteStandardOutput(const std::string& bytes, std::string* why)
{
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
    std::fprintf(stderr, "%s: %s%s The picture %s is drawn without it.\n", program.name, of.c_str(), words,
                 picture.c_str());
}

}  // namespace

int RunHeadless(const HeadlessRequest& request, const ProgramDescription& program)
{
    const Failure fail(program);
    std::vector<Job> jobs = JobsOf(request);
    std::map<std::string, std::string> writtenBy;  // output path -> the input it comes from
    for (const Job& job : jobs) {
        for (const std::string* path : {&job.output, &job.picture, &job.animation}) {
            if (path->empty() || *path == StandardInput)
                continue;
            auto [at, fresh] = writtenBy.emplace(*path, job.input);
            if (!fresh && at->second == job.input)
                return fail.Usage("Each output needs a file of its own: " + *path + " is named twice.");
            if (!fresh)
                return fail.Usage(at->second + " and " + job.input + " would both be written to " + *path + ".");
        }
    }
    if (request.inputs.size() > 1) {
        std::string why;
        for (const std::string* directory : {&request.output, &request.picture})
            if (!directory->empty() && !IsDirectory(*directory, &why))
                return fail.File("Could not save into " + *directory + ": " + Sentence(why));
    }

    std::vector<Written> outputs;
    for (Job& job : jobs) {
        std::string sentence;
        if (!ReadInput(job, request, &sentence))
            return fail.File(sentence);
        const MazeCells ungrown = job.cells;
        Grow(job.cells, request.growPasses);
        if (!job.animation.empty()) {
            Written animation{job.animation, {}};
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
            std::string why;
            if (!MazeAnimationBytes(ungrown, motion, job.motion, &animation.bytes, &why))
                return fail.File("Could not save " + job.animation + ": " + Sentence(why));
            outputs.push_back(std::move(animation));
        }
        if (!job.output.empty())
            outputs.push_back({job.output, FormatMaze(job.cells)});
        if (!job.picture.empty()) {
            Written picture{job.picture, {}};
            std::string why;
            const MazeWay way = request.solve ? FindWay(job.cells) : MazeWay{};
            if (request.solve && way.outcome != WayOutcome::Found)
                TellNoWay(program, job, way, job.picture);
            const MazeWay* drawn = way.outcome == WayOutcome::Found ? &way : nullptr;
            const bool made = job.format == PictureFormat::Pdf
                                  ? MazeDocumentBytes(job.cells, request.paper.width, request.paper.height,
                                                      DocumentTitle(job), PictureExtras{drawn}, &picture.bytes, &why)
                                  : MazePictureBytes(job.cells, request.blockSize, request.scale, job.format,
                                                     &picture.bytes, &why, drawn);
            if (!made)
                return fail.File("Could not save " + job.picture + ": " + Sentence(why));
            outputs.push_back(std::move(picture));
        }
    }

    // The files first: what went to standard output cannot be taken back.
    std::stable_partition(outputs.begin(), outputs.end(), [](const Written& out) { return out.path != StandardInput; });
    std::vector<Earlier> replaced;
    for (const Written& out : outputs) {
        std::string why;
        if (out.path == StandardInput) {
            if (!WriteStandardOutput(out.bytes, &why))
                return fail.File("Could not write standard output: " + Sentence(why));
            continue;
        }
        replaced.push_back(EarlierOf(out.path));
        MazeSaveResult result{};
        result.saved =
            ReplaceFileContents(out.path.c_str(), out.bytes.data(), out.bytes.size(), result.reason, sizeof result.reason);
        if (!result.saved) {
            replaced.pop_back();  // left as it was
            PutBack(replaced);
            char text[2 * MAX_PATH];
            DescribeSaveResult(result, out.path.c_str(), text, sizeof text);
            return fail.File(text);
        }
    }
    return 0;
}
