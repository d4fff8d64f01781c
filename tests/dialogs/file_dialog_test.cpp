/*
 * Plays the user of the file open and file save dialogs with key and mouse events, then checks
 * what the controls show, how the dialog ends and what stands in the path buffer afterwards. The
 * tests go through Run, which copies a starting name into the buffer, builds the dialog on it and
 * hands the controls to a lambda that acts while the dialog is up. The lambda ends the dialog
 * itself, by rejecting it or by choosing a name, and Run then returns the result. The current
 * directory is shared state: the dialog changes it, and the tests compare it with the scratch
 * directory.
 */
#include "dialog_driver.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Control identifiers passed to ItemAs. They have to agree with the ones the dialog gives its
// controls, or the lookups in Run come back empty.
constexpr int kName = 4095;
constexpr int kDirectoryText = 4094;
constexpr int kFiles = 4093;
constexpr int kDirectories = 4092;

// The texts in the order of the rows, so that comparing them with a list checks the sorting as
// well as the contents.
QStringList Entries(const QListWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// Matches the whole text, brackets included, so a directory is asked for as "[old]" and not "old".
// Gives null when there is no such row; the helpers below assert on that.
QListWidgetItem* Entry(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// The events a double click brings, sent straight to the list: QTest's own
// double click depends on the time since the last click.
void DoubleClick(QListWidget* list, const QString& text)
{
    QListWidgetItem* item = Entry(list, text);
    // A failed ASSERT leaves just this helper. The test that called it goes on, with no events
    // sent.
    ASSERT_NE(item, nullptr) << text.toStdString();
    // visualItemRect is in the viewport's coordinates, which is why the events go to the viewport
    // and not to the list, and why the global position is mapped from there.
    const QPointF local(list->visualItemRect(item).center());
    const QPointF global(list->viewport()->mapToGlobal(local));
    // The order in which Qt delivers a double click: the second press arrives as the double click
    // event, between two releases.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // The buttons still held once the event has happened: none after a release, the left one
        // after a press or a double click.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent returns after the event has been handled, so the callers can check the outcome
        // at once.
        QApplication::sendEvent(list->viewport(), &event);
    }
}

void Select(QListWidget* list, const QString& text)
{
    QListWidgetItem* item = Entry(list, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    // One click on the middle of the row, again in viewport coordinates. It selects the row
    // without entering or choosing it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void TypeAndPressEnter(QLineEdit* field, const QString& text)
{
    // With the old text selected, the first key typed replaces it. An empty text would type
    // nothing and leave the old one standing.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// A folder with mazes, other files and two subdirectories:
//   a.maz  Big.MAZ  notes.txt  .hidden.maz  Levels/  Levels/deep.maz  old/
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch.MakeFile("a.maz");
        // The extension in capitals shows that "*.maz" matches letters in either case.
        scratch.MakeFile("Big.MAZ");
        scratch.MakeFile("notes.txt");
        // Fits "*.maz" too, yet the expected listings leave it out because its name starts with a
        // dot.
        scratch.MakeFile(".hidden.maz");
        scratch.MakeDirectory("Levels");
        scratch.MakeFile("Levels/deep.maz");
        scratch.MakeDirectory("old");
    }

    // The dialog's widgets, looked up once per run. The pointers belong to the dialog and are good
    // only while the lambda runs. In the save dialog files is null, since that one has no file
    // list.
    struct Controls {
        TemplateDialog& dialog;
        QLineEdit* name;
        QLabel* directory;
        QListWidget* files;
        QListWidget* directories;
        QPushButton* ok;
    };

    // Returns what the dialog ended with, IDOK or IDCANCEL in these tests. The dialog itself is
    // gone by then, so whatever concerns its controls is checked inside drive.
    int Run(int templateId, const char* start, const std::function<void(Controls&)>& drive)
    {
        // The dialog reads its starting name from this buffer and writes the chosen path back into
        // it, so the name is copied into the fixture's own array first.
        std::strcpy(path, start);
        TFileDialog dialog(nullptr, templateId, path);
        return ExecuteDriven(dialog, [&drive](TemplateDialog& shown) {
            Controls controls{shown,
                              shown.ItemAs<QLineEdit>(kName),
                              shown.ItemAs<QLabel>(kDirectoryText),
                              shown.ItemAs<QListWidget>(kFiles),
                              shown.ItemAs<QListWidget>(kDirectories),
                              shown.ItemAs<QPushButton>(IDOK)};
            // files is not asserted here, because null is the right answer for the save dialog.
            ASSERT_NE(controls.name, nullptr);
            ASSERT_NE(controls.directories, nullptr);
            drive(controls);
        });
    }

    // Full path of something in the scratch directory, in the form that QDir::currentPath() and
    // the chosen path are compared with.
    QString Under(const QString& relative) const { return scratch.Path() + QLatin1Char('/') + relative; }

    ScratchDirectory scratch;
    // Outlives the dialog, so the tests can read the choice after Run. A cancelled dialog leaves
    // the starting name in it.
    char path[MAX_PATH] = {};
};

TEST_F(FileDialogTest, OpenListsTheFilesMatchingThePatternAndTheDirectories)
{
    Run(SD_FILEOPEN, "*.maz", [this](Controls& c) {
        EXPECT_EQ(c.dialog.windowTitle(), QStringLiteral("File Open"));
        EXPECT_EQ(c.name->text(), QStringLiteral("*.maz"));
        // The text starts out selected, so that typing replaces it.
        EXPECT_EQ(c.name->selectedText(), QStringLiteral("*.maz"));
        EXPECT_EQ(c.directory->toolTip(), scratch.Path());
        // notes.txt does not fit the pattern and .hidden.maz is hidden. "a.maz" before "Big.MAZ"
        // shows sorting without regard to case: by character code the capital B would come first.
        EXPECT_EQ(Entries(c.files), (QStringList{"a.maz", "Big.MAZ"}));
        // The parent comes first and the root last, with the sorted subdirectories between them.
        EXPECT_EQ(Entries(c.directories), (QStringList{"[..]", "[Levels]", "[old]", "[/]"}));
        c.dialog.reject();
    });
}

TEST_F(FileDialogTest, OkOnAPatternChangesTheListingInsteadOfEnding)
{
    const int result = Run(SD_FILEOPEN, "*.maz", [](Controls& c) {
        TypeAndPressEnter(c.name, "*.txt");
        EXPECT_TRUE(c.dialog.isVisible());
        EXPECT_EQ(Entries(c.files), QStringList{"notes.txt"});
        EXPECT_EQ(c.name->text(), QStringLiteral("*.txt"));
        // One character, a dot, then anything: "a.maz" fits, while "Big.MAZ" and "notes.txt" have
        // more than one character before the dot.
        TypeAndPressEnter(c.name, "?.*");
        EXPECT_EQ(Entries(c.files), QStringList{"a.maz"});
        c.dialog.reject();
    });
    EXPECT_EQ(result, IDCANCEL);
    // The field went through two other patterns, but cancelling leaves the buffer as it was given.
    EXPECT_STREQ(path, "*.maz");
}

TEST_F(FileDialogTest, SelectingADirectoryPutsItWithThePatternIntoTheField)
{
    Run(SD_FILEOPEN, "*.maz", [](Controls& c) {
        Select(c.directories, "[Levels]");
        EXPECT_EQ(c.name->text(), QStringLiteral("Levels/*.maz"));
        Select(c.directories, "[..]");
        EXPECT_EQ(c.name->text(), QStringLiteral("../*.maz"));
        Select(c.directories, "[/]");
        EXPECT_EQ(c.name->text(), QStringLiteral("/*.maz"));
        c.dialog.reject();
    });
}

TEST_F(FileDialogTest, DoubleClickEntersADirectoryWhichBecomesTheCurrentOne)
{
    const int result = Run(SD_FILEOPEN, "*.maz", [this](Controls& c) {
        DoubleClick(c.directories, "[Levels]");
        EXPECT_EQ(QDir::currentPath(), Under("Levels"));
        EXPECT_EQ(c.directory->toolTip(), Under("Levels"));
        EXPECT_EQ(Entries(c.files), QStringList{"deep.maz"});
        // Levels has no subdirectories, so just the parent and the root remain.
        EXPECT_EQ(Entries(c.directories), (QStringList{"[..]", "[/]"}));
        EXPECT_EQ(c.name->text(), QStringLiteral("*.maz"));
        DoubleClick(c.directories, "[..]");
        EXPECT_EQ(QDir::currentPath(), scratch.Path());
        // Leaves the dialog in another directory than it started in, for the check after Run that
        // cancelling does not go back.
        DoubleClick(c.directories, "[old]");
        c.dialog.reject();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(QDir::currentPath(), Under("old")) << "the directory shown stays the current one";
}

TEST_F(FileDialogTest, OkOnADirectoryNameEntersIt)
{
    Run(SD_FILEOPEN, "*.maz", [this](Controls& c) {
        // A bare directory name carries no pattern, so the listing goes on with the earlier
        // "*.maz", which also returns to the field.
        TypeAndPressEnter(c.name, "Levels");
        EXPECT_TRUE(c.dialog.isVisible());
        EXPECT_EQ(QDir::currentPath(), Under("Levels"));
        EXPECT_EQ(c.name->text(), QStringLiteral("*.maz"));
        Select(c.directories, "[..]");
        QTest::keyClick(c.directories, Qt::Key_Return);  // Enter in the list is OK on the field
        EXPECT_EQ(QDir::currentPath(), scratch.Path());
        c.dialog.reject();
    });
}

// One name typed into the field and the path it should end as, both relative to the scratch
// directory.
struct ChosenName {
    const char* typed;
    const char* expected;  // below the scratch directory
};

// GoogleTest finds this by argument type and shows the typed name for a failing case, in place of
// the raw bytes of the struct.
void PrintTo(const ChosenName& name, std::ostream* out) { *out << '"' << name.typed << '"'; }

class FileDialogChoiceTest : public FileDialogTest, public ::testing::WithParamInterface<ChosenName> {};

TEST_P(FileDialogChoiceTest, OkOnAFileNameEndsWithItsFullPathCaseKept)
{
    // No reject here: Enter on a file name ends the dialog. If it did not, the result would not be
    // IDOK.
    const int result = Run(SD_FILEOPEN, "*.maz", [](Controls& c) { TypeAndPressEnter(c.name, GetParam().typed); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(QString::fromLocal8Bit(path), Under(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Names, FileDialogChoiceTest,
                         ::testing::Values(ChosenName{"a.maz", "a.maz"},           // exists
                                           ChosenName{"Big.MAZ", "Big.MAZ"},       // upper case kept
                                           ChosenName{"New Maze", "New Maze"},     // does not exist, no extension
                                           ChosenName{"Levels/deep.maz", "Levels/deep.maz"},
                                           ChosenName{"old/../Levels/X.maz", "Levels/X.maz"}));

TEST_F(FileDialogTest, SelectingAFileNamesItAndADoubleClickChoosesIt)
{
    const int result = Run(SD_FILEOPEN, "*.maz", [](Controls& c) {
        Select(c.files, "Big.MAZ");
        EXPECT_EQ(c.name->text(), QStringLiteral("Big.MAZ"));
        // Chooses another file than the one selected before, so the result must come from the
        // double click and not from the text left in the field.
        DoubleClick(c.files, "a.maz");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(QString::fromLocal8Bit(path), Under("a.maz"));
}

TEST_F(FileDialogTest, OkIsEnabledOnlyWhileTheNameIsNotEmpty)
{
    const int result = Run(SD_FILESAVE, "oldmaze.maz", [](Controls& c) {
        EXPECT_TRUE(c.ok->isEnabled());
        c.name->selectAll();
        QTest::keyClick(c.name, Qt::Key_Backspace);
        EXPECT_FALSE(c.ok->isEnabled());
        // Enter must do nothing while OK is disabled, or the dialog would end with an empty name.
        QTest::keyClick(c.name, Qt::Key_Return);
        EXPECT_TRUE(c.dialog.isVisible());
        QTest::keyClicks(c.name, "b");
        EXPECT_TRUE(c.ok->isEnabled());
        QTest::keyClick(c.name, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(QString::fromLocal8Bit(path), Under("b"));
}

TEST_F(FileDialogTest, SaveShowsTheStartingNameAndDirectoriesButNoFiles)
{
    const int result = Run(SD_FILESAVE, "oldmaze.maz", [this](Controls& c) {
        EXPECT_EQ(c.dialog.windowTitle(), QStringLiteral("File Save As"));
        EXPECT_EQ(c.files, nullptr);
        EXPECT_EQ(c.name->text(), QStringLiteral("oldmaze.maz"));
        EXPECT_EQ(c.name->selectedText(), QStringLiteral("oldmaze.maz"));
        EXPECT_EQ(c.directory->toolTip(), scratch.Path());
        // The save dialog was given a name and no pattern, so the "*.maz" that appears behind the
        // directory comes from the extension of "oldmaze.maz".
        Select(c.directories, "[Levels]");
        EXPECT_EQ(c.name->text(), QStringLiteral("Levels/*.maz"));
        QTest::keyClick(c.name, Qt::Key_Return);
        EXPECT_EQ(QDir::currentPath(), Under("Levels"));
        // Typed after the move, so the name counts from Levels and not from where the dialog
        // started.
        TypeAndPressEnter(c.name, "Saved.maz");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(QString::fromLocal8Bit(path), Under("Levels/Saved.maz"));
}

TEST_F(FileDialogTest, AStartingPathOpensInItsDirectory)
{
    // A named variable keeps the encoded bytes alive while Run reads them through constData().
    const QByteArray start = QFile::encodeName(Under("Levels/deep.maz"));
    const int result = Run(SD_FILESAVE, start.constData(), [this](Controls& c) {
        EXPECT_EQ(c.directory->toolTip(), Under("Levels"));
        EXPECT_EQ(c.name->text(), QStringLiteral("deep.maz"));
        c.dialog.reject();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(QString::fromLocal8Bit(path), Under("Levels/deep.maz"));
}

TEST_F(FileDialogTest, APatternInAMissingDirectoryIsReportedAndTheDialogStays)
{
    Run(SD_FILEOPEN, "*.maz", [this](Controls& c) {
        QString message;
        // Set up before the key press, because the box appears and is answered while Enter is
        // still being handled; message is already filled on the next line but one.
        AnswerNextMessageBox(&message);
        TypeAndPressEnter(c.name, "nowhere/*.maz");
        EXPECT_TRUE(message.contains(Under("nowhere"))) << message.toStdString();
        EXPECT_TRUE(c.dialog.isVisible());
        EXPECT_EQ(QDir::currentPath(), scratch.Path());
        // A failed change of directory leaves the listing as it was, just like the current
        // directory.
        EXPECT_EQ(Entries(c.files), (QStringList{"a.maz", "Big.MAZ"}));
        c.dialog.reject();
    });
}

TEST_F(FileDialogTest, TabVisitsNameFilesDirectoriesOkAndCancel)
{
    Run(SD_FILEOPEN, "*.maz", [](Controls& c) {
        std::vector<QWidget*> visited{QApplication::focusWidget()};
        // Five stops and five Tabs: the last one leads from Cancel back to the name, so visited
        // has six entries with the name at both ends.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        const std::vector<QWidget*> expected{c.name, c.files, c.directories, c.ok,
                                             c.dialog.Item(IDCANCEL), c.name};
        EXPECT_EQ(visited, expected);
        c.dialog.reject();
    });
}

}  // namespace
