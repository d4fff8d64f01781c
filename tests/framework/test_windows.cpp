/*
 * Gives the tests a child and a frame whose handlers write lines to one shared log, so that the
 * order of calls across several windows can be compared as a single list. Messages and commands
 * enter through Respond, which looks in the class's own table first and hands what is not found
 * there to the base class. Painting and the left button also run a hook that a test may set.
 */
#include "test_windows.h"

std::vector<std::string>& Log()
{
    // Being static, the list outlives the windows, and destructors that run during TearDown can
    // still write to it. It also carries over between tests unless it is cleared.
    static std::vector<std::string> log;
    return log;
}

// ---- TestChild ----------------------------------------------------------------

TestChild::TestChild(TWindow* AParent, const char* ATitle, bool AMayClose)
    : TWindow(AParent, ATitle), name(ATitle), mayClose(AMayClose)
{
}

TestChild::~TestChild() { Log().push_back(name + ": deleted"); }

bool TestChild::Respond(ResponseKind kind, UINT id, TMessage& msg)
{
    static const Response<TestChild> table[] = {
        {ResponseKind::Message, WM_LBUTTONDOWN, &TestChild::WMLButtonDown},
        {ResponseKind::Command, 102, &TestChild::CMSave},
        {ResponseKind::Command, 200, &TestChild::CMIterations},
    };
    // The base is asked only when the table has no answer, so an entry here takes the place of the
    // base's own handling.
    return RespondFrom(*this, table, kind, id, msg) || TWindow::Respond(kind, id, msg);
}

void TestChild::Paint(HDC dc, PAINTSTRUCT&)
{
    ++paints;
    // The count goes up whether or not a hook is set.
    if (onPaint)
        onPaint(dc);
}

bool TestChild::CanClose()
{
    // The question is logged before the answer, so a refusal leaves a line as well.
    Log().push_back(name + ": may close?");
    return mayClose;
}

void TestChild::WMLButtonDown(TMessage& msg)
{
    Log().push_back(name + ": button down");
    if (onLButtonDown)
        onLButtonDown(*this, msg);
}

void TestChild::CMSave(TMessage&) { Log().push_back(name + ": command 102"); }
void TestChild::CMIterations(TMessage&) { Log().push_back(name + ": command 200"); }

// ---- TestFrame ----------------------------------------------------------------

TestFrame::TestFrame(const char* ATitle, bool AMayClose) : TMDIFrame(ATitle, "MyMenu"), mayClose(AMayClose)
{
    // Counted from 0 in "MyMenu": File, Maze, Window, Help.
    ChildMenuPos = 2;
}

TestFrame::~TestFrame() { Log().push_back("frame: deleted"); }

bool TestFrame::Respond(ResponseKind kind, UINT id, TMessage& msg)
{
    static const Response<TestFrame> table[] = {
        {ResponseKind::Command, 100, &TestFrame::CMNew},
        {ResponseKind::Command, 102, &TestFrame::CMSave},
    };
    return RespondFrom(*this, table, kind, id, msg) || TMDIFrame::Respond(kind, id, msg);
}

TWindow* TestFrame::CreateChild() { return GetApplication()->MakeWindow(new TestChild(this, "made")); }

bool TestFrame::CanClose()
{
    Log().push_back("frame: may close?");
    return mayClose;
}

void TestFrame::CMNew(TMessage&) { Log().push_back("frame: command 100"); }
void TestFrame::CMSave(TMessage&) { Log().push_back("frame: command 102"); }
