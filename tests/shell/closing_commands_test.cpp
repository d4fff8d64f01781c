// Closing maze windows by command: which edits count as a change, and
// Exit and Close All asking about each changed maze from the front back.
#include "closing_fixture.h"

// ---- What counts as a change -------------------------------------------------------

enum class Edit { Toggle, ToggleBack, Grow, Undo, Random, Restore, Size, Steps, Save, SaveAs, OpenFile, New };

// The edits run in order, and changed is compared once, after the last of them, with whichever
// maze is active then.
struct ChangeCase {
    const char* what;
    std::vector<Edit> edits;
    bool changed;
};

// GoogleTest finds this overload by the argument's type and shows the text when a case fails, in
// place of the struct's raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.what; }

class ChangedState : public Closing, public ::testing::WithParamInterface<ChangeCase> {
protected:
    // Active() is looked up afresh for each edit, so an edit that follows OpenFile or New acts on
    // the window that is active by then, not on the one the case began with.
    void Apply(Edit edit)
    {
        switch (edit) {
        case Edit::Toggle:
        // Both names make the same click on block (2, 3), and a second click undoes the first. The
        // separate name only lets a case list say what it means.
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
            // The text is handed over before the command is chosen, so that it is there when the
            // dialog of that title asks for it. The other edits that type something keep the same
            // order.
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
    // Written for all cases, though only those with OpenFile read it. Without it Open would make a
    // blank maze of that name, and the cases would no longer cover reading a file.
    ASSERT_TRUE(testsupport::WriteFile(Scratch("twelve.maz"), MazeFile(Blank(12))));
    RunVexo([&] {
        for (Edit edit : c.edits)
            Apply(edit);
        EXPECT_EQ(Active()->IsChanged(), c.changed);
        // No edit here may ask or complain. A save that failed would show a box, so this also
        // catches a Save that went wrong.
        EXPECT_TRUE(driver.boxes.empty());
    });
}

// The cases treat a change as a difference from the maze as it began, was opened or was last
// saved, not as a record that something was edited. Grow, Save, Undo is therefore changed, since
// the save made the grown maze the one to compare with. Restore after a toggle gives the built-in
// maze again and is unchanged, while Restore after Random gives the random maze, which was not
// saved. Size and Steps alone leave the maze unchanged.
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

// ---- Several windows ---------------------------------------------------------------------

TEST_F(Closing, ExitAsksAboutEachChangedMazeFromTheFrontBackAndEndsWithZero)
{
    RunVexo([&] {
        // Closes the built-in maze first, so that only the windows opened below can be asked
        // about.
        Choose(CM_CLOSECHILDREN);
        TMyMDIChild* a = Open("a.maz");
        TMyMDIChild* b = Open("b.maz");
        // Left untouched between two changed windows, to show that it is passed over without a
        // question.
        Open("unchanged.maz");
        TMyMDIChild* c = Open("c.maz");
        for (TMyMDIChild* child : {a, b, c})
            Toggle(child, 4, 4);
        // After the opening, the order from front to back is c, unchanged, b, a. Bringing a
        // forward makes it a, c, unchanged, b, so the questions must come as a, c, b, which is
        // neither the order of making nor its reverse.
        MDIActivate(Frame()->ClientWnd->HWindow, a->HWindow);
        // The answers are used up in the order given: No for a, Yes for c, No for b. None of the
        // files existed before, so finding c.maz alone afterwards shows that each answer went to
        // its own maze.
        driver.AnswerBox(Answer::No);
        driver.AnswerBox(Answer::Yes);
        driver.AnswerBox(Answer::No);
        Choose(CM_MENUEXIT);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>({"Save changes to " + Scratch("a.maz") + "?",
                                                        "Save changes to " + Scratch("c.maz") + "?",
                                                        "Save changes to " + Scratch("b.maz") + "?"}));
        EXPECT_TRUE(QuitPosted());
    });
    EXPECT_EQ(app->Status, 0);
    EXPECT_FALSE(std::filesystem::exists(Scratch("a.maz")));
    EXPECT_TRUE(std::filesystem::exists(Scratch("c.maz")));
    EXPECT_FALSE(std::filesystem::exists(Scratch("b.maz")));
}

// The parameter is the menu command, as Close All and Exit must stop at a Cancel in the same way.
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
        // Taken after the toggles, so the later comparison is with the edited maze and not the
        // blank one it began as.
        const std::vector<std::string> edited = Rows(a->maz);

        // Yes goes to c, which is in front, and Cancel to b. There is no answer for a, because the
        // questions must end at the Cancel.
        driver.AnswerBox(Answer::Yes);
        driver.AnswerBox(Answer::Cancel);
        Choose(GetParam());

        EXPECT_EQ(BoxTexts(), std::vector<std::string>({"Save changes to " + Scratch("c.maz") + "?",
                                                        "Save changes to " + Scratch("b.maz") + "?"}));
        EXPECT_FALSE(QuitPosted());
        // c is still open although its answer was Yes: it is saved at once, but no window closes
        // until every question has been answered without a Cancel.
        EXPECT_EQ(Children(), std::vector<TMyMDIChild*>({a, b, c}));
        EXPECT_EQ(Active(), b) << "the maze asked about last stays in front";
        EXPECT_FALSE(c->IsChanged()) << "saved when answered Yes";
        EXPECT_TRUE(b->IsChanged());
        EXPECT_TRUE(a->IsChanged());
        EXPECT_EQ(Rows(a->maz), edited);

        // Closing it then activates the one in front before it, not the one made before it.
        driver.AnswerBox(Answer::No);
        // From front to back the windows were c, b, a, and asking about b made that b, c, a.
        // Closing b must therefore activate c, where the order of making would give a.
        b->CloseWindow();
        Pump();
        EXPECT_EQ(Children(), std::vector<TMyMDIChild*>({a, c}));
        EXPECT_EQ(Active(), c);
    });
    // The Yes given before the Cancel keeps its effect on disk, while b met only Cancel and then
    // No and is not written.
    EXPECT_TRUE(std::filesystem::exists(Scratch("c.maz")));
    EXPECT_FALSE(std::filesystem::exists(Scratch("b.maz")));
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelInTheMiddle, ::testing::Values(CM_CLOSECHILDREN, CM_MENUEXIT),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                             // GoogleTest wants plain letters and digits in a test's name, so the
                             // command numbers are turned into words.
                             return info.param == CM_CLOSECHILDREN ? std::string("CloseAll") : std::string("Exit");
                         });
