// Files dropped on a frame that takes them: what the drop cursor offers, and
// the WM_DROPFILES that a drop posts to the frame.
#include "framework_fixture.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sends a drag that enters at `at` (in the frame window's coordinates) and
// then drops there, through the frame's window as the window system does.
struct DragResult {
    bool enterAccepted = false;
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool dropAccepted = false;
    Qt::DropAction dropAction = Qt::IgnoreAction;
};

// Both events go straight to the window's handlers and are answered before sendEvent returns, so
// the result holds the final answers. The frame must have been shown, since windowHandle() is null
// until a native window exists. With `dropped` left null the drop carries the same data as the
// enter.
DragResult DragAndDrop(QWidget* frame, QPoint at, const QMimeData& data,
                       Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction, const QMimeData* dropped = nullptr)
{
    QWindow* window = frame->windowHandle();
    DragResult result;
    // The event keeps a pointer to the data and not a copy. A caller may still pass `*Urls(...)`,
    // because that temporary lives until the whole call expression ends.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    result.enterAccepted = enter.isAccepted();
    result.enterAction = enter.dropAction();
    // The drop is sent even after a refused enter, so `dropAccepted` tells what the drop itself
    // was answered and does not merely echo the enter.
    QDropEvent drop(at, actions, dropped ? dropped : &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    result.dropAccepted = drop.isAccepted();
    result.dropAction = drop.dropAction();
    return result;
}

std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// The names of each WM_DROPFILES waiting for `frame`, which are let go of.
std::vector<std::vector<std::string>> DropsPosted(HWND frame)
{
    std::vector<std::vector<std::string>> drops;
    MSG msg;
    // The filter takes WM_DROPFILES for this window and leaves other messages in the queue. Each
    // one found is removed, so a second call would give an empty result.
    while (PeekMessage(&msg, frame, WM_DROPFILES, WM_DROPFILES, PM_REMOVE)) {
        const auto drop = static_cast<HDROP>(msg.wParam);
        std::vector<std::string> names;
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        for (UINT i = 0; i < DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0); ++i) {
            char name[MAX_PATH];
            DragQueryFile(drop, i, name, sizeof name);
            names.emplace_back(name);
        }
        // The handle is released after the names have been copied out, as it can't be queried
        // afterwards.
        DragFinish(drop);
        drops.push_back(names);
    }
    return drops;
}

}  // namespace

struct OfferCase {
    const char* what;
    std::function<std::unique_ptr<QMimeData>()> data;
    std::vector<std::string> opened;  // empty: refused
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.what; }

class DropOffers : public FrameworkTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(DropOffers, OnlyLocalMazeFilesAreTakenAndPosted)
{
    MakeFrame();
    DragAcceptFiles(frame->HWindow, TRUE);
    const OfferCase& c = GetParam();
    const std::unique_ptr<QMimeData> data = c.data();

    const DragResult result = DragAndDrop(FrameWidget(), QPoint(100, 100), *data);

    // An empty `opened` turns the expectations round: no acceptance at either event and no message
    // posted.
    const bool taken = !c.opened.empty();
    EXPECT_EQ(result.enterAccepted, taken);
    EXPECT_EQ(result.dropAccepted, taken);
    if (taken) {
        EXPECT_EQ(result.enterAction, Qt::CopyAction);
        EXPECT_EQ(result.dropAction, Qt::CopyAction) << "never a move, after which the source deletes the file";
        // The outer matcher stands for the messages and `opened` for the names in one of them. Two
        // maze files must therefore come in a single WM_DROPFILES, not in two.
        EXPECT_THAT(DropsPosted(frame->HWindow), ElementsAre(c.opened));
    } else {
        EXPECT_THAT(DropsPosted(frame->HWindow), IsEmpty());
    }
}

// The cases differ in one point at a time: a space in a path, the case of the extension, a mixed
// list that is filtered, a URL that isn't local, and text that looks like a path but carries no
// URL.
INSTANTIATE_TEST_SUITE_P(
    Offers, DropOffers,
    ::testing::Values(
        OfferCase{"two maze files", [] { return Urls({QUrl::fromLocalFile("/tmp/a.maz"), QUrl::fromLocalFile("/tmp/b b.maz")}); },
                  {"/tmp/a.maz", "/tmp/b b.maz"}},
        OfferCase{"a maze file named in capitals", [] { return Urls({QUrl::fromLocalFile("/tmp/OLD.MAZ")}); }, {"/tmp/OLD.MAZ"}},
        OfferCase{"a maze file among others", [] { return Urls({QUrl::fromLocalFile("/tmp/notes.txt"), QUrl::fromLocalFile("/tmp/a.maz")}); },
                  {"/tmp/a.maz"}},
        OfferCase{"a file of another kind", [] { return Urls({QUrl::fromLocalFile("/tmp/notes.txt")}); }, {}},
        OfferCase{"a maze on the web", [] { return Urls({QUrl("https://example.org/a.maz")}); }, {}},
        OfferCase{"text",
                  [] {
                      auto data = std::make_unique<QMimeData>();
                      data->setText("/tmp/a.maz");
                      return data;
                  },
                  {}}));

TEST_F(FrameworkTest, FilesDroppedOnAChildGoToTheFrameThatTakesThem)
{
    MakeFrame();
    DragAcceptFiles(frame->HWindow, TRUE);
    TestChild* child = MakeChild("A");
    QWidget* surface = SurfaceOf(child);
    // The point is given in the child's surface and the drag needs it in the frame's window, so it
    // goes through global coordinates.
    const QPoint at = FrameWidget()->mapFromGlobal(surface->mapToGlobal(QPoint(10, 10)));
    // Without this the drop could land on the frame's own area, and the test would pass without a
    // child being involved.
    ASSERT_EQ(FrameWidget()->childAt(at), surface);

    const DragResult result = DragAndDrop(FrameWidget(), at, *Urls({QUrl::fromLocalFile("/tmp/a.maz")}));

    EXPECT_TRUE(result.dropAccepted);
    EXPECT_THAT(DropsPosted(frame->HWindow), ElementsAre(ElementsAre("/tmp/a.maz")));
}

// Some X11 drag sources hand the data over while the drag moves but no
// longer at the drop.
TEST_F(FrameworkTest, ADropWhoseDataIsGoneTakesTheFilesOfferedWhileMoving)
{
    MakeFrame();
    DragAcceptFiles(frame->HWindow, TRUE);
    // It carries no URLs at all, so the names expected below can come only from the data of the
    // enter event.
    const QMimeData empty;

    const DragResult result = DragAndDrop(FrameWidget(), QPoint(100, 100), *Urls({QUrl::fromLocalFile("/tmp/a.maz")}),
                                          Qt::CopyAction, &empty);

    EXPECT_TRUE(result.dropAccepted);
    EXPECT_THAT(DropsPosted(frame->HWindow), ElementsAre(ElementsAre("/tmp/a.maz")));
}

TEST_F(FrameworkTest, AWindowThatNoLongerTakesFilesRefusesThem)
{
    MakeFrame();
    DragAcceptFiles(frame->HWindow, TRUE);
    // Accepting is turned on first so that the refusal comes from turning it off, not from a frame
    // that had not been set up for drops.
    DragAcceptFiles(frame->HWindow, FALSE);

    const DragResult result = DragAndDrop(FrameWidget(), QPoint(100, 100), *Urls({QUrl::fromLocalFile("/tmp/a.maz")}));

    EXPECT_FALSE(result.enterAccepted);
    EXPECT_FALSE(result.dropAccepted);
    EXPECT_THAT(DropsPosted(frame->HWindow), IsEmpty());
}

TEST_F(FrameworkTest, ADragThatCanOnlyMoveTheFilesIsRefused)
{
    MakeFrame();
    DragAcceptFiles(frame->HWindow, TRUE);

    // Copy is missing from the actions offered here. The frame takes files as a copy, so it has no
    // action left to answer with.
    const DragResult result =
        DragAndDrop(FrameWidget(), QPoint(100, 100), *Urls({QUrl::fromLocalFile("/tmp/a.maz")}), Qt::MoveAction);

    EXPECT_FALSE(result.dropAccepted);
    EXPECT_THAT(DropsPosted(frame->HWindow), IsEmpty());
}

TEST_F(FrameworkTest, NoDropIsTakenWhileAMessageBoxIsUp)
{
    MakeFrame();
    DragAcceptFiles(frame->HWindow, TRUE);
    // It starts with everything refused, which is also what the test expects. The check of
    // `seen.shown` below is what proves that the drag was tried.
    DragResult result;
    BoxSeen seen;
    // MessageBox blocks this function, so the drag is made from the answering timer while the box
    // is up. It returns true to let the same tick press OK, and so the drag is sent once.
    AnswerNextBox(QMessageBox::Ok, &seen, [&] {
        result = DragAndDrop(FrameWidget(), QPoint(100, 100), *Urls({QUrl::fromLocalFile("/tmp/a.maz")}));
        return true;
    });
    MessageBox(frame->HWindow, "No change made.", "Invalid entry.", MB_OK);

    EXPECT_TRUE(seen.shown);
    EXPECT_FALSE(result.dropAccepted);
    EXPECT_THAT(DropsPosted(frame->HWindow), IsEmpty());
}
