#include "shell_fixture.h"

#include "framework/tmdiclient.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QTest>

// ---- ModalDriver ----------------------------------------------------------------

struct ModalDriver::Timer {
    QTimer timer;
};

ModalDriver::ModalDriver() : timer_(std::make_unique<Timer>())
{
    QObject::connect(&timer_->timer, &QTimer::timeout, [this] { Poll(); });
}

ModalDriver::~ModalDriver() = default;

namespace {

QPushButton* ButtonCalled(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The maze window that is active and lies on top of the others, or "".
QString FrontChild()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* area = window->findChild<QMdiArea*>();
        QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;
        if (active && area->subWindowList(QMdiArea::StackingOrder).last() == active)
            return active->windowTitle();
    }
    return QString();
}

bool IsSaveChangesQuestion(QWidget* modal)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box && box->text().startsWith("Save changes to ");
}

}  // namespace

void ModalDriver::Type(const QString& caption, const QString& text, QString* shown)
{
    steps_.push_back({caption, [text, shown](QWidget* dialog) {
                          QLineEdit* field = dialog->findChild<QLineEdit*>();
                          ASSERT_NE(field, nullptr);
                          if (shown)
                              *shown = field->text();
                          field->setText(text);
                          QPushButton* ok = ButtonCalled(dialog, "&OK");
                          ASSERT_NE(ok, nullptr);
                          ok->click();
                      }});
    timer_->timer.start(5);
}

void ModalDriver::Cancel(const QString& caption)
{
    steps_.push_back({caption, [](QWidget* dialog) {
                          QPushButton* cancel = ButtonCalled(dialog, "&Cancel");
                          ASSERT_NE(cancel, nullptr);
                          cancel->click();
                      }});
    timer_->timer.start(5);
}

void ModalDriver::AnswerBox(QMessageBox::StandardButton button)
{
    steps_.push_back({QString(), [this, button](QWidget* widget) {
                          auto* box = qobject_cast<QMessageBox*>(widget);
                          ASSERT_NE(box, nullptr) << "expected a message box, got " << widget->windowTitle().toStdString();
                          BoxSeen seen{box->windowTitle(), box->text(), {}, FrontChild()};
                          for (QAbstractButton* button : box->buttons())
                              seen.buttons << button->text();
                          boxes.push_back(seen);
                          QAbstractButton* chosen = box->button(button);
                          ASSERT_NE(chosen, nullptr) << "the box has no such button";
                          chosen->click();
                      }});
    timer_->timer.start(5);
}

void ModalDriver::PressInBox(Qt::Key key)
{
    steps_.push_back({QString(), [this, key](QWidget* widget) {
                          auto* box = qobject_cast<QMessageBox*>(widget);
                          ASSERT_NE(box, nullptr) << "expected a message box, got " << widget->windowTitle().toStdString();
                          BoxSeen seen{box->windowTitle(), box->text(), {}, FrontChild()};
                          for (QAbstractButton* button : box->buttons())
                              seen.buttons << button->text();
                          boxes.push_back(seen);
                          QTest::keyClick(box, key);
                      }});
    timer_->timer.start(5);
}

void ModalDriver::Act(const QString& caption, std::function<void(QWidget*)> act)
{
    steps_.push_back({caption, std::move(act)});
    timer_->timer.start(5);
}

void ModalDriver::DiscardChangesFromNowOn()
{
    discardChanges_ = true;
    timer_->timer.start(5);
}

void ModalDriver::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return;
    if (modal == last_) {
        // A step that failed halfway leaves its window open: close it.
        if (sinceActed_.elapsed() > 2000) {
            unexpected << "left open: " + modal->windowTitle();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            sinceActed_.restart();
        }
        return;
    }
    last_ = modal;
    sinceActed_.start();
    const bool isBox = qobject_cast<QMessageBox*>(modal) != nullptr;
    if (isBox && steps_.empty() && discardChanges_ && IsSaveChangesQuestion(modal)) {
        if (QAbstractButton* no = qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No))
            no->click();
        return;
    }
    const bool expected = !steps_.empty() && (steps_.front().caption.isEmpty() == isBox) &&
                          (isBox || steps_.front().caption == modal->windowTitle());
    if (!expected) {
        unexpected << modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            boxes.push_back({box->windowTitle(), box->text(), {}});
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        return;
    }
    Step step = steps_.front();
    steps_.pop_front();
    step.act(modal);
}

// ---- ShellTest ------------------------------------------------------------------

void ShellTest::SetUpTestSuite() { StartWindowSystem(0, nullptr); }

void ShellTest::SetUp()
{
    ASSERT_TRUE(scratch.isValid());
    previousDirectory = QDir::currentPath();
    QDir::setCurrent(scratch.path());
}

void ShellTest::TearDown()
{
    app.reset();
    QDir::setCurrent(previousDirectory);
    EXPECT_EQ(driver.pending(), 0) << "a dialog that the test expected never came up";
    EXPECT_TRUE(driver.unexpected.isEmpty()) << "unexpected: " << driver.unexpected.join(", ").toStdString();
}

void ShellTest::RunVexo(const std::function<void()>& body)
{
    static char noCommandLine[] = "";
    app = std::make_unique<TMyApp>("Vexo", nullptr, nullptr, noCommandLine, SW_SHOWNORMAL);
    QTimer::singleShot(0, [&] {
        body();
        driver.DiscardChangesFromNowOn();
        MSG quit;
        if (!PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
            Choose(CM_MENUEXIT);
    });
    app->Run();
    EXPECT_EQ(app->Status, 0);
}

void ShellTest::Choose(UINT command)
{
    const MSG msg{Frame()->HWindow, WM_COMMAND, static_cast<WPARAM>(command), 0, 0, {0, 0}};
    DispatchMessage(&msg);
}

TMyMDIFrame* ShellTest::Frame() { return static_cast<TMyMDIFrame*>(app->MainWindow); }

std::vector<TMyMDIChild*> ShellTest::Children()
{
    std::vector<TMyMDIChild*> children;
    for (TWindow* child : Frame()->ClientWnd->Children())
        children.push_back(dynamic_cast<TMyMDIChild*>(child));
    return children;
}

TMyMDIChild* ShellTest::Active() { return dynamic_cast<TMyMDIChild*>(Frame()->ClientWnd->ActiveChild()); }

std::vector<std::string> ShellTest::Rows(Maze& maze)
{
    std::vector<std::string> rows;
    const MazeCells cells = maze.Cells();
    for (int16_t i = 0; i < maze.GetBlocks(); ++i) {
        std::string row;
        for (int16_t j = 0; j < maze.GetBlocks(); ++j)
            row += static_cast<char>('0' + cells.cell[i][j]);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> ShellTest::Blank(int n)
{
    std::vector<std::string> rows(n, std::string(n, '1'));
    rows[n / 2][0] = rows[n / 2][n - 1] = '0';
    return rows;
}

const std::vector<std::string>& ShellTest::BuiltIn()
{
    static const std::vector<std::string> rows = {
        "1011111111", "1010000001", "1010111011", "1000100001", "1110101101",
        "1010100101", "1011110111", "1000010001", "1011000101", "1111011111",
    };
    return rows;
}

QString ShellTest::Scratch(const QString& name) const { return QDir(scratch.path()).absoluteFilePath(name); }
