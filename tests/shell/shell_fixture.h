// Runs Vexo's own application object inside a test, chooses menu commands
// the way the menu bar does, and answers the dialogs and message boxes that
// come up as a user would.
#pragma once

#include "platform/windows/host_keys.h"
#include "shell/mdimaze.h"
#include "tests/support/test_files.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// What a message box showed.
struct BoxSeen {
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
    std::string front;  // the caption of the maze window active and on top meanwhile, if any
};

// A button of a message box.
enum class Answer { Ok, Yes, No, Cancel };

inline bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
inline bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// The texts between the separators, as many as there are separators and one.
std::vector<std::string> Split(const std::string& text, char separator);
std::string Joined(const std::vector<std::string>& texts, const std::string& separator);

// A file's bytes, "(missing)" when it cannot be read.
std::string FileBytes(const std::string& path);

class HeadlessDriver;

// Acts on the modal windows that come up, one step for each, in order. A
// modal window that the next step does not expect, or that a step left open,
// is cancelled and counted as unexpected, so a test never hangs on a dialog.
// The steps are the same on either driver; shell_fixture_qt.cpp and
// shell_fixture_headless.cpp carry them out.
class ModalDriver {
public:
    ModalDriver();
    ~ModalDriver();

    // The next modal window must be the dialog captioned `caption`: type
    // `text` into its edit field and press OK. `shown` receives the text the
    // field held when the dialog came up.
    void Type(const std::string& caption, const std::string& text, std::string* shown = nullptr);
    // The next one must be the input or file dialog `caption`: press Cancel.
    void Cancel(const std::string& caption);
    // The next one must be a message box: note it and press `button`.
    void AnswerBox(Answer button = Answer::Ok);
    // The next one must be a message box: note it and press `key` in it (a
    // letter, or a HostKey).
    void PressInBox(int key);
    // The next one must be the dialog `caption` (a message box for ""): `act`
    // does with it, the modal window up, what the test needs, and must see
    // that it ends. On the Qt driver only.
    void Act(const std::string& caption, std::function<void()> act);
    // From now on, a question "Save changes to ...?" that no step expects is
    // answered No and not noted: the run is ending, and its edits may go.
    void DiscardChangesFromNowOn();

    std::vector<BoxSeen> boxes;
    std::vector<std::string> unexpected;  // captions of modal windows no step expected
    int pending() const { return static_cast<int>(steps_.size()); }

    // The headless driver's dialogs and message boxes come to this driver.
    void AnswerFor(HeadlessDriver& headless);

    struct Step {
        enum class Act { Type, Cancel, AnswerBox, PressInBox, Custom };
        Step(Act act, std::string caption) : act(act), caption(std::move(caption)) {}
        Act act;
        std::string caption;  // empty for a message box
        std::string text;
        std::string* shown = nullptr;
        Answer button = Answer::Ok;
        int key = 0;
        std::function<void()> custom;  // on the Qt driver only
    };

private:
    void Expect(Step step);

    std::deque<Step> steps_;
    bool discardChanges_ = false;
    struct Host;
    std::unique_ptr<Host> host_;
    friend struct Host;
};

// The bytes Vexo saves for a maze written as rows of "0" and "1".
inline std::string MazeFile(const std::vector<std::string>& rows)
{
    std::string bytes = std::to_string(rows.size()) + "\r\n";
    for (const std::string& row : rows) {
        for (char cell : row)
            bytes += std::string(1, cell) + " ";
        bytes += "\r\n";
    }
    return bytes;
}

// An n by n maze that is wall all round and open inside.
inline std::vector<std::string> Bordered(int n)
{
    std::vector<std::string> rows(n, "1" + std::string(n - 2, '0') + "1");
    rows.front() = rows.back() = std::string(n, '1');
    return rows;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The window system, on the driver the test binary links.
    void StartHost();
    void StopHost();
    // Drops what the test left waiting on the loop, before the program goes.
    void DropWhatWaits();

    // Runs Vexo's application object; `body` runs once its first window is
    // up, inside the message loop, which then ends with File > Exit (whose
    // questions about changed mazes are answered No).
    void RunVexo(const std::function<void()>& body);

    // Runs `step` once the program's loop waits for input.
    void Soon(std::function<void()> step);
    // True while a dialog or message box is up.
    bool ModalUp();

    // Chooses a menu command, as the menu bar does.
    void Choose(UINT command);

    TMyMDIFrame* Frame();
    std::vector<TMyMDIChild*> Children();
    TMyMDIChild* Active();

    // The cells of a maze as rows of "0" and "1".
    static std::vector<std::string> Rows(Maze& maze);
    static std::vector<std::string> Blank(int n);
    static const std::vector<std::string>& BuiltIn();

    // A name in the scratch directory, made absolute.
    std::string Scratch(const std::string& name) const;

    std::unique_ptr<TMyApp> app;
    ModalDriver driver;
    testsupport::ScratchDir scratch{"vexo-shell"};
    std::filesystem::path previousDirectory;
};
