/*
 * Checks that WinHelp, asked for a .hlp file, shows the .html file of the same name in a help
 * window. WinHelp hands back no window, so the tests find it among the application's top-level
 * widgets and read its text browser. The window outlives the call and would be seen by the next
 * test, which is why the fixture deletes it after each one. The scratch directory serves as the
 * current directory in which help is looked for.
 */
#include "dialog_driver.h"
#include "platform/winservices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Recognises the help window by its object name. A changed name would make the list empty and the
// tests fail on a null browser.
QList<QWidget*> HelpWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("helpWindow"))
            windows << widget;
    return windows;
}

// Null unless there is exactly one help window, so a test that gets a browser has also shown that
// there is no second window.
QTextBrowser* HelpBrowser()
{
    const QList<QWidget*> windows = HelpWindows();
    return windows.size() == 1 ? windows.first()->findChild<QTextBrowser*>() : nullptr;
}

const QByteArray kIndexPage =
    "<html><head><title>Vexo Help</title></head><body><h1>Index</h1>"
    "<p><a href=\"mouse.html\">The mouse</a></p></body></html>";

class HelpEngineTest : public ::testing::Test {
protected:
    // Runs before the scratch member is destroyed, so the window goes while the directory its page
    // came from still exists.
    void TearDown() override { qDeleteAll(HelpWindows()); }
    ScratchDirectory scratch;
};

TEST_F(HelpEngineTest, ShowsTheHtmlOfTheSameNameFromTheCurrentDirectory)
{
    scratch.MakeFile("vexohelp.html", kIndexPage);
    // The caller names the .hlp file; the page made above differs in extension alone.
    EXPECT_EQ(WinHelp(nullptr, "vexohelp.hlp", HELP_INDEX, 0), TRUE);
    QTextBrowser* browser = HelpBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->window()->isVisible());
    EXPECT_EQ(browser->window()->windowTitle(), QStringLiteral("Vexo Help"));
    EXPECT_TRUE(browser->toPlainText().startsWith(QStringLiteral("Index")));
}

TEST_F(HelpEngineTest, AskingAgainReusesTheOneHelpWindow)
{
    scratch.MakeFile("vexohelp.html", kIndexPage);
    WinHelp(nullptr, "vexohelp.hlp", HELP_INDEX, 0);
    WinHelp(nullptr, "vexohelp.hlp", HELP_INDEX, 0);
    EXPECT_EQ(HelpWindows().size(), 1);
}

TEST_F(HelpEngineTest, LooksInTheProgramsDirectory)
{
    // The page lies outside the scratch directory, so finding it proves the second place is
    // searched.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/besideprogram.html");
    QFile file(beside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Beside the program</p></body></html>");
    file.close();
    const BOOL shown = WinHelp(nullptr, "besideprogram.hlp", HELP_INDEX, 0);
    // Removed before the checks, because a failing ASSERT would leave the test early and the file
    // behind. The text is still there to compare, as the page has been loaded.
    QFile::remove(beside);
    EXPECT_EQ(shown, TRUE);
    ASSERT_NE(HelpBrowser(), nullptr);
    EXPECT_EQ(HelpBrowser()->toPlainText(), QStringLiteral("Beside the program"));
}

TEST_F(HelpEngineTest, AMissingFileIsReportedInTheHelpWindow)
{
    // The result is FALSE, yet a window comes up all the same: it carries the message, with the
    // .html name and both directories searched.
    EXPECT_EQ(WinHelp(nullptr, "nosuchhelp.hlp", HELP_INDEX, 0), FALSE);
    QTextBrowser* browser = HelpBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->window()->isVisible());
    const QString text = browser->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("nosuchhelp.html was not found"))) << text.toStdString();
    EXPECT_TRUE(text.contains(scratch.Path())) << text.toStdString();
    EXPECT_TRUE(text.contains(QCoreApplication::applicationDirPath())) << text.toStdString();
}

TEST_F(HelpEngineTest, FollowsLinksWithinTheHelpOnly)
{
    // Help gets a directory of its own, so that private.html lies within the scratch directory but
    // outside the help.
    scratch.MakeDirectory("help");
    scratch.MakeFile("help/vexohelp.html", kIndexPage);
    scratch.MakeFile("help/mouse.html", "<html><body><p>Left button</p></body></html>");
    scratch.MakeFile("private.html", "<html><body><p>Not help</p></body></html>");
    const QByteArray path = QFile::encodeName(scratch.Path() + QStringLiteral("/help/vexohelp.hlp"));
    ASSERT_EQ(WinHelp(nullptr, path.constData(), HELP_INDEX, 0), TRUE);
    QTextBrowser* browser = HelpBrowser();
    ASSERT_NE(browser, nullptr);

    // Emits the browser's signal directly, which saves finding the link on the page. The relative
    // address is resolved against the directory of the page shown.
    emit browser->anchorClicked(QUrl(QStringLiteral("mouse.html")));
    EXPECT_EQ(browser->toPlainText(), QStringLiteral("Left button"));
    // A way up out of the help directory, a web address and an absolute path. The page shown
    // before must stay after each of them.
    for (const char* outside : {"../private.html", "https://example.org/", "/etc/hostname"}) {
        emit browser->anchorClicked(QUrl(QString::fromLatin1(outside)));
        EXPECT_EQ(browser->toPlainText(), QStringLiteral("Left button")) << outside;
    }
}

}  // namespace
