// Watches the X screen for the whole-program benchmarks.
//
//   screen_watch settle [--quiet MS] [--timeout MS] [--pid-file FILE]
//                       [--color RRGGBB --min-pixels N] [--region X,Y,W,H]
//                       -- COMMAND ARGS...
//       Starts COMMAND (which goes on running afterwards), then grabs the
//       screen over and over until it has not changed for --quiet
//       milliseconds. Prints the milliseconds from the start of COMMAND to the
//       first grab that shows the final picture. With --color, the final
//       picture must hold at least N pixels of that colour. --region grabs
//       only that rectangle, which makes each grab, and so the error, smaller.
//   screen_watch locate --color RRGGBB [--region X,Y,W,H]
//       Prints the bounding box (x y width height) of that colour and the
//       number of its pixels.
//
// A grab takes a few milliseconds, so times are late by at most one grab.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string mode;
    int quietMs = 1000;
    int timeoutMs = 20000;
    std::string pidFile;
    bool haveColor = false;
    QRgb color = 0;
    long minPixels = 1;
    QRect region;  // empty: the whole screen
    std::vector<char*> command;
};

struct Frame {
    uint64_t hash;
    long colorPixels;
};

QImage Grab(const Options& options)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = options.region;
    const QPixmap pixmap = r.isEmpty() ? screen->grabWindow(0) : screen->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

Frame Summarize(const QImage& image, const Options& options)
{
    Frame frame{1469598103934665603ull, 0};
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x] & 0xFFFFFFu;
            frame.hash = (frame.hash ^ pixel) * 1099511628211ull;
            if (options.haveColor && pixel == options.color)
                ++frame.colorPixels;
        }
    }
    return frame;
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t Start(const Options& options)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = options.command;
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "screen_watch: cannot start %s: %s\n", argv[0], std::strerror(error));
        std::exit(2);
    }
    return pid;
}

int Settle(const Options& options)
{
    const Frame before = Summarize(Grab(options), options);
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(options);
    if (!options.pidFile.empty()) {
        if (FILE* f = std::fopen(options.pidFile.c_str(), "w")) {
            std::fprintf(f, "%d\n", static_cast<int>(pid));
            std::fclose(f);
        }
    }

    Frame last = before;
    double lastChangeMs = -1;
    int changes = 0;
    int grabs = 0;
    for (;;) {
        const double grabbedAt = MsSince(start);
        const Frame now = Summarize(Grab(options), options);
        ++grabs;
        if (now.hash != last.hash) {
            last = now;
            lastChangeMs = grabbedAt;
            ++changes;
        }
        const double elapsed = MsSince(start);
        if (changes > 0 && elapsed - lastChangeMs >= options.quietMs)
            break;
        if (elapsed >= options.timeoutMs)
            break;
        int status = 0;
        waitpid(pid, &status, WNOHANG);  // reap a command that ends early
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const bool colourOk = !options.haveColor || last.colorPixels >= options.minPixels;
    std::printf("settled_ms=%.1f changes=%d color_pixels=%ld grab_ms=%.1f\n", lastChangeMs, changes,
                last.colorPixels, grabs > 0 ? MsSince(start) / grabs : 0.0);
    if (changes == 0) {
        std::fprintf(stderr, "screen_watch: the screen never changed\n");
        return 1;
    }
    if (!colourOk) {
        std::fprintf(stderr, "screen_watch: the final picture has %ld pixels of the colour, wanted %ld\n",
                     last.colorPixels, options.minPixels);
        return 1;
    }
    return 0;
}

int Locate(const Options& options)
{
    const QImage image = Grab(options);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) != options.color)
                continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return 1;
    std::printf("%d %d %d %d %ld\n", left, top, right - left + 1, bottom - top + 1, count);
    return 0;
}

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
                 "usage: screen_watch settle [--quiet MS] [--timeout MS] [--pid-file F] "
                 "[--color RRGGBB --min-pixels N] [--region X,Y,W,H] -- COMMAND...\n"
                 "       screen_watch locate --color RRGGBB [--region X,Y,W,H]\n");
    std::exit(2);
}

Options Parse(int argc, char** argv)
{
    if (argc < 2)
        Usage();
    Options options;
    options.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                Usage();
            return argv[++i];
        };
        if (arg == "--") {
            options.command.assign(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "--quiet")
            options.quietMs = std::atoi(value());
        else if (arg == "--timeout")
            options.timeoutMs = std::atoi(value());
        else if (arg == "--pid-file")
            options.pidFile = value();
        else if (arg == "--color") {
            options.haveColor = true;
            options.color = static_cast<QRgb>(std::strtoul(value(), nullptr, 16)) & 0xFFFFFFu;
        } else if (arg == "--region") {
            int x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(value(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4)
                Usage();
            options.region = QRect(x, y, w, h);
        } else if (arg == "--min-pixels")
            options.minPixels = std::atol(value());
        else
            Usage();
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = Parse(argc, argv);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    if (options.mode == "settle" && !options.command.empty())
        return Settle(options);
    if (options.mode == "locate" && options.haveColor)
        return Locate(options);
    Usage();
}
