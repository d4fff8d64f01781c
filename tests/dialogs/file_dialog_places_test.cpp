// The file dialog and the file system's own view of places and names: a
// directory removed from under the program, names that are not text, and
// ".." after a symbolic link.
#include "dialog_driver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// getcwd fails once the directory the process stands in has been removed. The tests use that as
// proof that the dialog did not quietly move the process somewhere else.
bool HasCurrentDirectory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr;
}

// The path as the bytes the system calls take, for use with chdir, symlink and open.
std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Goes through open and not QFile, because the names may hold bytes that a QString could not carry
// unchanged.
void MakeFileNamed(const std::string& path)
{
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
    close(fd);
}

// Sends the full sequence of a double click straight to the viewport: press, release, double
// click, release. Qt puts the double click in place of the second press, and a release reports no
// button as still held.
void DoubleClickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    const QPointF local(list->visualItemRect(item).center());
    const QPointF global(list->viewport()->mapToGlobal(local));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
}

int RowOf(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return i;
    }
    // No such row; DoubleClickRow given -1 finds no item and fails the test there.
    return -1;
}

void TypeAndPressEnter(QLineEdit* field, const QString& text)
{
    // The field may already hold a pattern or a name, which the typed text has to replace and not
    // extend.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

class FileDialogPlacesTest : public ::testing::Test {
protected:
    // Runs the dialog; `drive` gets it once it is up, with any message box
    // that came up while it was being filled already answered.
    int Run(int templateId, const char* start, const std::function<void(TemplateDialog&)>& drive)
    {
        // The same buffer goes both ways: it brings in the pattern or the suggested name, and
        // holds the chosen path after IDOK.
        std::strcpy(path, start);
        TFileDialog dialog(nullptr, templateId, path);
        return ExecuteDriven(dialog, drive);
    }

    QString Under(const QString& relative) const { return scratch.Path() + QLatin1Char('/') + relative; }

    ScratchDirectory scratch;
    char path[MAX_PATH] = {};
};

// A folder entered in the dialog and then removed from outside: the next
// dialog says so and shows the nearest folder still there, and the current
// directory is not moved anywhere the user did not choose.
TEST_F(FileDialogPlacesTest, AFolderRemovedFromOutsideIsReportedAndItsParentShownWithoutMovingThere)
{
    // Both levels are removed below, so the nearest folder left is the scratch directory itself,
    // and gone.maz in it shows that its files are really listed.
    scratch.MakeDirectory("gone/deeper");
    scratch.MakeFile("gone.maz");
    Run(SD_FILEOPEN, "*.maz", [](TemplateDialog& shown) {
        TypeAndPressEnter(shown.ItemAs<QLineEdit>(ID_FNAME), "gone/deeper");
        shown.reject();
    });
    // Entering a folder changes the current directory at once, and cancelling the dialog does not
    // take that back.
    ASSERT_EQ(QDir::currentPath(), Under("gone/deeper"));
    ASSERT_TRUE(QDir(Under("gone")).removeRecursively());

    for (int templateId : {SD_FILEOPEN, SD_FILESAVE}) {
        SCOPED_TRACE(templateId);
        QString message;
        // Queued before Run because the box comes up while the dialog is still being filled. Each
        // round needs its own call, as one call answers one box.
        AnswerNextMessageBox(&message);
        const int result = Run(templateId, templateId == SD_FILEOPEN ? "*.maz" : "oldmaze.maz",
                               [this](TemplateDialog& shown) {
                                   EXPECT_EQ(shown.ItemAs<QLabel>(ID_PATH)->toolTip(), scratch.Path());
                                   // The list of files is looked up with a null check because this
                                   // body runs for both templates.
                                   if (auto* files = shown.ItemAs<QListWidget>(ID_FLIST)) {
                                       EXPECT_EQ(RowOf(files, QStringLiteral("gone.maz")), 0);
                                   }
                                   shown.reject();
                               });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(message.contains(Under("gone/deeper"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("no longer exists"))) << message.toStdString();
        // The process still stands in the removed directory, which is also what lets the second
        // round start from the same state as the first.
        EXPECT_FALSE(HasCurrentDirectory()) << "moved to " << QDir::currentPath().toStdString();
    }
}

// Removed before any dialog saw it: the dialog still knows where it was.
TEST_F(FileDialogPlacesTest, ACurrentDirectoryRemovedBeforeAnyDialogIsStillNamed)
{
    scratch.MakeDirectory("unseen/inner");
    // Moves by the system call and not through a dialog, so no earlier dialog has had the chance
    // to note the path.
    ASSERT_EQ(chdir(Bytes(Under("unseen/inner")).c_str()), 0);
    ASSERT_TRUE(QDir(Under("unseen")).removeRecursively());
    QString message;
    AnswerNextMessageBox(&message);
    Run(SD_FILEOPEN, "*.maz", [this](TemplateDialog& shown) {
        EXPECT_EQ(shown.ItemAs<QLabel>(ID_PATH)->toolTip(), scratch.Path());
        shown.reject();
    });
    EXPECT_TRUE(message.contains(Under("unseen/inner"))) << message.toStdString();
    EXPECT_FALSE(HasCurrentDirectory());
}

// Chosen in the folder shown instead, a name is the file there.
TEST_F(FileDialogPlacesTest, ANameTypedWhereTheParentIsShownIsThereAndMovingOnIsTheUsersChoice)
{
    // "gone" is entered and then removed, leaving the process without a current directory; "next"
    // stays as a folder to move on to.
    scratch.MakeDirectory("gone");
    scratch.MakeDirectory("next");
    Run(SD_FILESAVE, "x.maz", [](TemplateDialog& shown) {
        TypeAndPressEnter(shown.ItemAs<QLineEdit>(ID_FNAME), "gone");
        shown.reject();
    });
    ASSERT_TRUE(QDir(Under("gone")).removeRecursively());

    QString message;
    AnswerNextMessageBox(&message);
    // Enter accepts the suggested name as it stands. With no current directory to count from, the
    // result must be a full path in the folder shown.
    EXPECT_EQ(Run(SD_FILESAVE, "oldmaze.maz",
                  [](TemplateDialog& shown) { QTest::keyClick(shown.ItemAs<QLineEdit>(ID_FNAME), Qt::Key_Return); }),
              IDOK);
    EXPECT_EQ(QString::fromLocal8Bit(path), Under("oldmaze.maz"));
    EXPECT_FALSE(HasCurrentDirectory());

    // The process has still not moved, so the next dialog reports the missing folder again and
    // needs another answer.
    AnswerNextMessageBox(&message);
    Run(SD_FILESAVE, "oldmaze.maz", [](TemplateDialog& shown) {
        // Folders are listed in square brackets, so the row is sought as "[next]". This is the
        // user's own move, and only now does the current directory change.
        DoubleClickRow(shown.ItemAs<QListWidget>(ID_DLIST), RowOf(shown.ItemAs<QListWidget>(ID_DLIST), "[next]"));
        shown.reject();
    });
    EXPECT_EQ(QDir::currentPath(), Under("next"));
}

// Names that are not valid text, or hold a newline, are listed readably and
// chosen as the bytes the directory holds.
TEST_F(FileDialogPlacesTest, EveryFileCanBeChosenWhateverBytesItsNameHolds)
{
    // The byte 0xE9 followed by a dot is not valid UTF-8, the second name holds a newline, and the
    // third is an ordinary one for comparison.
    const std::string names[] = {"caf\xe9.maz", "two\nlines.maz", "plain.maz"};
    for (const std::string& name : names)
        MakeFileNamed(Bytes(scratch.Path()) + "/" + name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const int result = Run(SD_FILEOPEN, "*.maz", [&name](TemplateDialog& shown) {
            auto* files = shown.ItemAs<QListWidget>(ID_FLIST);
            ASSERT_EQ(files->count(), 3);
            int row = -1;
            for (int i = 0; i < files->count(); ++i) {
                const QString text = files->item(i)->text();
                EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << "a newline shows as a mark";
                // Finds the row by the first three letters, "caf", "two" or "pla", which come
                // before the unusual byte in each name and so are shown as they are.
                if (name[0] == 'c' ? text.startsWith(QStringLiteral("caf")) : text.startsWith(name.substr(0, 3).c_str()))
                    row = i;
            }
            ASSERT_GE(row, 0);
            DoubleClickRow(files, row);
        });
        EXPECT_EQ(result, IDOK);
        // Compared as bytes: a path rebuilt from the readable text in the list would differ for
        // the first two names.
        EXPECT_EQ(std::string(path), Bytes(scratch.Path()) + "/" + name);
    }
}

// Selected, then OK: the field shows the readable name and gives the bytes.
TEST_F(FileDialogPlacesTest, ASelectedNameThatIsNotTextIsChosenByOk)
{
    // 0xFF occurs nowhere in valid UTF-8, so the name on the screen cannot be the name on the
    // disk.
    MakeFileNamed(Bytes(scratch.Path()) + "/x\xff.maz");
    const int result = Run(SD_FILEOPEN, "*.maz", [](TemplateDialog& shown) {
        auto* files = shown.ItemAs<QListWidget>(ID_FLIST);
        ASSERT_EQ(files->count(), 1);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        // The field holds only the readable form, so Enter has to lead from it back to the listed
        // file's own bytes.
        EXPECT_EQ(shown.ItemAs<QLineEdit>(ID_FNAME)->text(), files->item(0)->text());
        QTest::keyClick(shown.ItemAs<QLineEdit>(ID_FNAME), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(path), Bytes(scratch.Path()) + "/x\xff.maz");
}

struct TypedPath {
    const char* typed;
    const char* expected;  // below the scratch directory
};

void PrintTo(const TypedPath& p, std::ostream* out) { *out << '"' << p.typed << '"'; }

// Adds the typed path as a parameter to the same fixture, so each case runs in a fresh scratch
// directory.
class FileDialogTypedPathTest : public FileDialogPlacesTest, public ::testing::WithParamInterface<TypedPath> {};

// real/sub/ with linkdir -> real/sub: ".." after the link is real/, as the
// file system has it; a name keeps its trailing spaces.
TEST_P(FileDialogTypedPathTest, TheFileSystemResolvesThePath)
{
    scratch.MakeDirectory("real/sub");
    // A target.maz lies in both places, so dropping "linkdir/.." as mere text would also find a
    // file, but the wrong one. Only the comparison of the full path tells the two apart.
    scratch.MakeFile("real/target.maz");
    scratch.MakeFile("target.maz");
    // The link's target is relative, and is resolved from the directory that holds the link, here
    // the scratch directory.
    ASSERT_EQ(symlink("real/sub", Bytes(Under("linkdir")).c_str()), 0);
    const int result = Run(SD_FILEOPEN, "*.maz", [](TemplateDialog& shown) {
        TypeAndPressEnter(shown.ItemAs<QLineEdit>(ID_FNAME), QString::fromUtf8(GetParam().typed));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(QString::fromLocal8Bit(path), Under(GetParam().expected));
}

// The first two cases go through the link, once to an existing file and once to a name not there
// yet, which the open dialog accepts too. The third climbs two real folders, from real/sub back to
// the scratch directory. The last must not be trimmed.
INSTANTIATE_TEST_SUITE_P(Paths, FileDialogTypedPathTest,
                         ::testing::Values(TypedPath{"linkdir/../target.maz", "real/target.maz"},
                                           TypedPath{"linkdir/../new.maz", "real/new.maz"},
                                           TypedPath{"real/sub/../../target.maz", "target.maz"},
                                           TypedPath{"spaced.maz  ", "spaced.maz  "}));

TEST_F(FileDialogPlacesTest, EnteringDotDotAfterALinkGoesWhereTheFileSystemSays)
{
    scratch.MakeDirectory("real/sub");
    ASSERT_EQ(symlink("real/sub", Bytes(Under("linkdir")).c_str()), 0);
    Run(SD_FILEOPEN, "*.maz", [this](TemplateDialog& shown) {
        TypeAndPressEnter(shown.ItemAs<QLineEdit>(ID_FNAME), "linkdir/..");
        // Taken as text, "linkdir/.." would cancel out and leave the scratch directory. Both the
        // path shown and the current directory must be real/, the parent of the folder the link
        // leads to.
        EXPECT_EQ(shown.ItemAs<QLabel>(ID_PATH)->toolTip(), Under("real"));
        shown.reject();
    });
    EXPECT_EQ(QDir::currentPath(), Under("real"));
}

}  // namespace
