// Closing maze windows: which edits count as a change, and every way of
// closing asking "Save changes to NAME?" about a changed maze, and nothing
// closing when the user cancels or a save fails.
#include "shell_fixture.h"

#include "framework/tmdiclient.h"
#include "platform/qt/widget_of_window.h"
#include "platform/window_manager.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QtTest/QTest>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

const char* const Unwritable = "/proc/vexo-no-such-folder/lost.maz";

}  // namespace

class Closing : public ShellTest {
protected:
    // Toggles block (i, j) as a click on it does.
    static void Toggle(TMyMDIChild* child, int16_t i, int16_t j)
    {
        const int16_t size = child->maz.GetSize();
        HDC dc = GetDC(child->HWindow);
        child->maz.ClickMaze(POINT{static_cast<int16_t>(i * size + 1), static_cast<int16_t>(j * size + 1)}, dc);
        ReleaseDC(child->HWindow, dc);
    }

    static void Grow(TMyMDIChild* child)
    {
        const MSG msg{child->HWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5), 0, {0, 0}};
        DispatchMessage(&msg);
    }

    // File > Open of `name` in the scratch directory; a missing name makes a
    // blank maze of that name.
    TMyMDIChild* Open(const QString& name)
    {
        driver.Type("File Open", Scratch(name));
        Choose(CM_MENUOPEN);
        return Children().empty() ? nullptr : Children().back();
    }

    // Takes and dispatches what is waiting, as the application's loop does,
    // but leaves a quit message for the loop.
    void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
               PeekMessage(&msg, nullptr, WM_QUIT + 1, UINT_MAX, PM_REMOVE)) {
            if (!Frame()->PreProcessMsg(msg))
                DispatchMessage(&msg);
        }
    }

    bool QuitPosted()
    {
        Pump();
        MSG msg;
        return PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    }

    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const BoxSeen& box : driver.boxes)
            texts.push_back(box.text);
        return texts;
    }

};

// ---- What counts as a change -------------------------------------------------------

enum class Edit { Toggle, ToggleBack, Grow, Undo, Random, Restore, Size, Steps, Save, SaveAs, OpenFile, New };

struct ChangeCase {
    const char* what;
    std::vector<Edit> edits;
    bool changed;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.what; }

class ChangedState : public Closing, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void Apply(Edit edit)
    {
        switch (edit) {
        case Edit::Toggle:
        case Edit::ToggleBack:
            Toggle(Active(), 2, 3);
            break;
        case Edit::Grow:
            Grow(Active());
            break;
        case Edit::Undo:
            Active()->Undo();
            break;
        case Edit::Random:
            Choose(CM_MENURAND);
            break;
        case Edit::Restore:
            Choose(CM_MENURESTORE);
            break;
        case Edit::Size:
            driver.Type("Size", "30");
            Choose(CM_MENUSIZE);
            break;
        case Edit::Steps:
            driver.Type("Steps", "5");
            Choose(CM_MENUSTEP);
            break;
        case Edit::Save:
            Choose(CM_MENUSAVE);
            break;
        case Edit::SaveAs:
            driver.Type("File Save As", Scratch("saved-as.maz"));
            Choose(CM_MENUSAVEAS);
            break;
        case Edit::OpenFile:
            Open("twelve.maz");
            break;
        case Edit::New:
            driver.Type("New", "15");
            Choose(CM_MENUNEW);
            break;
        }
    }
};

TEST_P(ChangedState, OfTheActiveMaze)
{
    const ChangeCase& c = GetParam();
    QFile twelve(Scratch("twelve.maz"));
    ASSERT_TRUE(twelve.open(QIODevice::WriteOnly));
    twelve.write(MazeFile(Blank(12)));
    twelve.close();
    RunVexo([&] {
        for (Edit edit : c.edits)
            Apply(edit);
        EXPECT_EQ(Active()->IsChanged(), c.changed);
        EXPECT_TRUE(driver.boxes.empty());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ChangedState,
    ::testing::Values(ChangeCase{"the built-in maze as made", {}, false},
                      ChangeCase{"a block toggled", {Edit::Toggle}, true},
                      ChangeCase{"a block toggled and toggled back", {Edit::Toggle, Edit::ToggleBack}, false},
                      ChangeCase{"one growth step", {Edit::Grow}, true},
                      ChangeCase{"one growth step taken back", {Edit::Grow, Edit::Undo}, false},
                      ChangeCase{"a save, then a step taken back", {Edit::Grow, Edit::Save, Edit::Undo}, true},
                      ChangeCase{"Random", {Edit::Random}, true},
                      ChangeCase{"Random then Restore (back to the random maze)", {Edit::Random, Edit::Restore}, true},
                      ChangeCase{"a toggle then Restore (back to the built-in maze)", {Edit::Toggle, Edit::Restore}, false},
                      ChangeCase{"Size", {Edit::Size}, false},
                      ChangeCase{"Iterations", {Edit::Steps}, false},
                      ChangeCase{"a toggle then Save", {Edit::Toggle, Edit::Save}, false},
                      ChangeCase{"a toggle, Save, and a toggle", {Edit::Toggle, Edit::Save, Edit::Toggle}, true},
                      ChangeCase{"growth then Save As", {Edit::Grow, Edit::SaveAs}, false},
                      ChangeCase{"a file opened", {Edit::OpenFile}, false},
                      ChangeCase{"a file opened, then a toggle", {Edit::OpenFile, Edit::Toggle}, true},
                      ChangeCase{"a file opened, then Random and Restore", {Edit::OpenFile, Edit::Random, Edit::Restore}, true},
                      ChangeCase{"File > New", {Edit::New}, false},
                      ChangeCase{"File > New, then a toggle", {Edit::New, Edit::Toggle}, true}));

// ---- Every way of closing asks about a changed maze ------------------------------------

enum class ClosePath { CtrlF4, CloseBox, CloseAll, Exit, FrameClosed };

struct PathCase {
    const char* what;
    ClosePath path;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

class EveryClosePath : public Closing, public ::testing::WithParamInterface<PathCase> {
protected:
    void Close(TMyMDIChild* child)
    {
        switch (GetParam().path) {
        case ClosePath::CtrlF4:
            QTest::keyClick(WidgetOfWindow(child->HWindow), Qt::Key_F4, Qt::ControlModifier);
            break;
        case ClosePath::CloseBox:
            qobject_cast<QMdiSubWindow*>(WidgetOfWindow(child->HWindow)->parentWidget())->close();
            break;
        case ClosePath::CloseAll:
            Choose(CM_CLOSECHILDREN);
            break;
        case ClosePath::Exit:
            Choose(CM_MENUEXIT);
            break;
        case ClosePath::FrameClosed:
            WidgetOfWindow(Frame()->HWindow)->close();
            break;
        }
        Pump();
    }

    // Whether the path went through: the window is gone, or the program ends.
    bool Closed(TMyMDIChild* child)
    {
        if (GetParam().path == ClosePath::Exit)
            return QuitPosted();
        if (GetParam().path == ClosePath::FrameClosed)
            return QuitPosted() && Frame()->HWindow == nullptr;
        const std::vector<TMyMDIChild*> open = Children();
        return std::find(open.begin(), open.end(), child) == open.end();
    }
};

TEST_P(EveryClosePath, ClosesAnUnchangedMazeWithoutAsking)
{
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        Toggle(child, 2, 3);
        Close(child);
        EXPECT_TRUE(Closed(child));
        EXPECT_TRUE(driver.boxes.empty());
    });
}

TEST_P(EveryClosePath, AsksAboutAChangedMazeAndNoClosesWithoutSaving)
{
    driver.AnswerBox(QMessageBox::No);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        Close(child);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Vexo");
        EXPECT_EQ(driver.boxes[0].text, "Save changes to oldmaze.maz?");
        QStringList buttons = driver.boxes[0].buttons;
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({"&No", "&Yes", "Cancel"}));
        EXPECT_TRUE(Closed(child));
    });
    EXPECT_FALSE(QFile::exists(Scratch("oldmaze.maz")));
}

TEST_P(EveryClosePath, CancelKeepsTheChangedMazeOpenAsItWas)
{
    driver.AnswerBox(QMessageBox::Cancel);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        const std::vector<std::string> edited = Rows(child->maz);
        Close(child);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_FALSE(Closed(child));
        ASSERT_EQ(Children().size(), 1u);
        EXPECT_EQ(Rows(Active()->maz), edited);
        EXPECT_TRUE(Active()->IsChanged());
        EXPECT_NE(Frame()->HWindow, nullptr);
    });
    EXPECT_FALSE(QFile::exists(Scratch("oldmaze.maz")));
}

TEST_P(EveryClosePath, YesSavesUnderTheMazesNameThenCloses)
{
    driver.AnswerBox(QMessageBox::Yes);
    std::vector<std::string> edited;
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        edited = Rows(child->maz);
        Close(child);
        EXPECT_TRUE(Closed(child));
    });
    EXPECT_EQ(FileBytes(Scratch("oldmaze.maz")), MazeFile(edited));
}

TEST_P(EveryClosePath, YesWithAFailingSaveShowsWhyAndClosesNothing)
{
    driver.AnswerBox(QMessageBox::Yes);
    driver.AnswerBox();
    RunVexo([&] {
        TMyMDIChild* child = Active();
        child->maz.SetName(Unwritable);
        child->TitleFromName();
        Toggle(child, 2, 3);
        Close(child);
        ASSERT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(driver.boxes[0].text, QString("Save changes to %1?").arg(Unwritable));
        EXPECT_EQ(driver.boxes[1].caption, "Save - Error");
        EXPECT_TRUE(driver.boxes[1].text.startsWith(QString("Could not save %1: ").arg(Unwritable)));
        EXPECT_FALSE(Closed(child));
        EXPECT_EQ(Children().size(), 1u);
        EXPECT_TRUE(Active()->IsChanged());
    });
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryClosePath,
                         ::testing::Values(PathCase{"Ctrl+F4", ClosePath::CtrlF4},
                                           PathCase{"the window's close box", ClosePath::CloseBox},
                                           PathCase{"Window > Close All", ClosePath::CloseAll},
                                           PathCase{"File > Exit", ClosePath::Exit},
                                           PathCase{"the frame closed from the desktop", ClosePath::FrameClosed}));

// ---- The question box's keys ---------------------------------------------------------

struct KeyCase {
    Qt::Key key;
    bool closes;
};

class QuestionKeys : public Closing, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(QuestionKeys, NClosesWithoutSavingEscCancels)
{
    driver.PressInBox(GetParam().key);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        child->CloseWindow();
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(Children().empty(), GetParam().closes);
    });
    EXPECT_FALSE(QFile::exists(Scratch("oldmaze.maz")));
}

INSTANTIATE_TEST_SUITE_P(Keys, QuestionKeys, ::testing::Values(KeyCase{Qt::Key_N, true}, KeyCase{Qt::Key_Escape, false}));

// ---- Several windows ---------------------------------------------------------------------

TEST_F(Closing, ExitAsksAboutEachChangedMazeFromTheFrontBackAndEndsWithZero)
{
    RunVexo([&] {
        Choose(CM_CLOSECHILDREN);
        TMyMDIChild* a = Open("a.maz");
        TMyMDIChild* b = Open("b.maz");
        Open("unchanged.maz");
        TMyMDIChild* c = Open("c.maz");
        for (TMyMDIChild* child : {a, b, c})
            Toggle(child, 4, 4);
        MDIActivate(Frame()->ClientWnd->HWindow, a->HWindow);
        driver.AnswerBox(QMessageBox::No);
        driver.AnswerBox(QMessageBox::Yes);
        driver.AnswerBox(QMessageBox::No);
        Choose(CM_MENUEXIT);
        EXPECT_EQ(BoxTexts(), std::vector<QString>({"Save changes to " + Scratch("a.maz") + "?",
                                                    "Save changes to " + Scratch("c.maz") + "?",
                                                    "Save changes to " + Scratch("b.maz") + "?"}));
        EXPECT_TRUE(QuitPosted());
    });
    EXPECT_EQ(app->Status, 0);
    EXPECT_FALSE(QFile::exists(Scratch("a.maz")));
    EXPECT_TRUE(QFile::exists(Scratch("c.maz")));
    EXPECT_FALSE(QFile::exists(Scratch("b.maz")));
}

class EachQuestion : public Closing, public ::testing::WithParamInterface<ClosePath> {};

TEST_P(EachQuestion, HasTheMazeItAsksAboutInFront)
{
    RunVexo([&] {
        Choose(CM_CLOSECHILDREN);
        TMyMDIChild* a = Open("a.maz");
        TMyMDIChild* b = Open("b.maz");
        TMyMDIChild* unchanged = Open("unchanged.maz");
        TMyMDIChild* c = Open("c.maz");
        for (TMyMDIChild* child : {a, b, c})
            Toggle(child, 4, 4);
        MDIActivate(Frame()->ClientWnd->HWindow, a->HWindow);
        ShowWindow(c->HWindow, SW_SHOWMINIMIZED);
        MDIActivate(Frame()->ClientWnd->HWindow, unchanged->HWindow);
        for (int i = 0; i < 3; ++i)
            driver.AnswerBox(QMessageBox::No);
        if (GetParam() == ClosePath::FrameClosed)
            WidgetOfWindow(Frame()->HWindow)->close();
        else
            Choose(GetParam() == ClosePath::Exit ? CM_MENUEXIT : CM_CLOSECHILDREN);
        Pump();
        ASSERT_EQ(driver.boxes.size(), 3u);
        for (const BoxSeen& box : driver.boxes)
            EXPECT_EQ("Save changes to " + box.front + "?", box.text);
    });
}

INSTANTIATE_TEST_SUITE_P(Paths, EachQuestion,
                         ::testing::Values(ClosePath::CloseAll, ClosePath::Exit, ClosePath::FrameClosed),
                         [](const ::testing::TestParamInfo<ClosePath>& info) {
                             switch (info.param) {
                             case ClosePath::CloseAll: return std::string("CloseAll");
                             case ClosePath::Exit: return std::string("Exit");
                             default: return std::string("FrameClosed");
                             }
                         });

class CancelInTheMiddle : public Closing, public ::testing::WithParamInterface<UINT> {};

TEST_P(CancelInTheMiddle, LeavesEveryWindowOpenAsItWas)
{
    RunVexo([&] {
        Choose(CM_CLOSECHILDREN);
        TMyMDIChild* a = Open("a.maz");
        TMyMDIChild* b = Open("b.maz");
        TMyMDIChild* c = Open("c.maz");
        for (TMyMDIChild* child : {a, b, c})
            Toggle(child, 4, 4);
        const std::vector<std::string> edited = Rows(a->maz);

        driver.AnswerBox(QMessageBox::Yes);
        driver.AnswerBox(QMessageBox::Cancel);
        Choose(GetParam());

        EXPECT_EQ(BoxTexts(), std::vector<QString>({"Save changes to " + Scratch("c.maz") + "?",
                                                    "Save changes to " + Scratch("b.maz") + "?"}));
        EXPECT_FALSE(QuitPosted());
        EXPECT_EQ(Children(), std::vector<TMyMDIChild*>({a, b, c}));
        EXPECT_EQ(Active(), b) << "the maze asked about last stays in front";
        EXPECT_FALSE(c->IsChanged()) << "saved when answered Yes";
        EXPECT_TRUE(b->IsChanged());
        EXPECT_TRUE(a->IsChanged());
        EXPECT_EQ(Rows(a->maz), edited);

        // Closing it then activates the one in front before it, not the one made before it.
        driver.AnswerBox(QMessageBox::No);
        QTest::keyClick(WidgetOfWindow(b->HWindow), Qt::Key_F4, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(Children(), std::vector<TMyMDIChild*>({a, c}));
        EXPECT_EQ(Active(), c);
    });
    EXPECT_TRUE(QFile::exists(Scratch("c.maz")));
    EXPECT_FALSE(QFile::exists(Scratch("b.maz")));
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelInTheMiddle, ::testing::Values(CM_CLOSECHILDREN, CM_MENUEXIT),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                             return info.param == CM_CLOSECHILDREN ? std::string("CloseAll") : std::string("Exit");
                         });

// A name may hold a line break: the caption and the question keep to one
// line, and Yes saves under the real name.
TEST_F(Closing, QuestionAboutANameWithALineBreakKeepsToOneLineAndYesSavesUnderTheRealName)
{
    driver.AnswerBox(QMessageBox::Yes);
    std::vector<std::string> edited;
    RunVexo([&] {
        TMyMDIChild* child = Active();
        child->maz.SetName(Scratch("two\nlines.maz").toUtf8().constData());
        child->TitleFromName();
        const QString shown = Scratch("two") + QChar(0x21B5) + "lines.maz";
        EXPECT_EQ(qobject_cast<QMdiSubWindow*>(WidgetOfWindow(child->HWindow)->parentWidget())->windowTitle(), shown);
        Toggle(child, 2, 3);
        edited = Rows(child->maz);
        child->CloseWindow();
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].text, "Save changes to " + shown + "?");
    });
    EXPECT_EQ(FileBytes(Scratch("two\nlines.maz")), MazeFile(edited));
}
