// What a user sees of each template's dialog: every control inside the
// dialog and clear of the others, labels and buttons wide enough for their
// words, Tab in the template's order, access letters that lead somewhere.
#include "dialog_driver.h"
#include "platform/dialogs.h"
#include "resources/resources.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names a control in failure messages: by its words where it has some, else by its object name.
std::string NameOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return "label \"" + label->text().toStdString() + "\"";
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return "button \"" + button->text().toStdString() + "\"";
    return widget->objectName().toStdString();
}

// The text's width as the control draws it, access marks left out.
int TextWidth(const QWidget* widget, QString text)
{
    // The marks are not drawn, so counting them would make a text such as "&Files:" seem wider
    // than it is.
    text.remove(QLatin1Char('&'));
    return QFontMetrics(widget->font()).horizontalAdvance(text);
}

// Runs a template's dialog with no procedure: any button ends it.
void WithDialog(uint16_t templateId, const std::function<void(TemplateDialog&)>& look)
{
    // A local class with nothing of its own, there to build a TDialog straight from a template
    // number.
    class Plain : public TDialog {
    public:
        explicit Plain(int id) : TDialog(nullptr, id) {}
    } dialog(templateId);
    ExecuteDriven(dialog, [&look](TemplateDialog& shown) {
        look(shown);
        // Ends the dialog after look returns, also when an ASSERT inside look has left it early.
        // So look itself leaves the dialog open.
        shown.reject();
    });
}

class TemplateLookTest : public ::testing::TestWithParam<uint16_t> {};

TEST_P(TemplateLookTest, EveryControlLiesInsideTheDialogAndClearOfTheOthers)
{
    WithDialog(GetParam(), [](TemplateDialog& shown) {
        // Direct children only: a list's viewport lies inside the list and would count as
        // overlapping it.
        const QList<QWidget*> controls = shown.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Without controls the loops below would check nothing and the test would pass.
        ASSERT_FALSE(controls.isEmpty());
        for (int i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(NameOf(controls[i]));
            // A child's geometry is in its parent's coordinates, the same as the dialog's rect().
            EXPECT_TRUE(shown.rect().contains(controls[i]->geometry()));
            EXPECT_TRUE(controls[i]->isVisible());
            // Starting at i + 1 takes each pair once and keeps a control from being compared with
            // itself: three controls give 0-1, 0-2 and 1-2.
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << NameOf(controls[j]);
        }
    });
}

TEST_P(TemplateLookTest, LabelsAndButtonsAreWideEnoughForTheirWords)
{
    WithDialog(GetParam(), [](TemplateDialog& shown) {
        for (QLabel* label : shown.findChildren<QLabel*>()) {
            SCOPED_TRACE(NameOf(label));
            // contentsRect leaves out the label's frame and margins, where no text is drawn.
            EXPECT_LE(TextWidth(label, label->text()), label->contentsRect().width());
            // The font's line may be up to two pixels taller than the label.
            EXPECT_LE(label->fontMetrics().height(), label->height() + 2);
        }
        for (QPushButton* button : shown.findChildren<QPushButton*>()) {
            SCOPED_TRACE(NameOf(button));
            // Strictly less, because the button's border needs some of the width.
            EXPECT_LT(TextWidth(button, button->text()), button->width());
        }
    });
}

TEST_P(TemplateLookTest, OkIsTheDefaultButtonAndEnterPressesIt)
{
    int result = 0;
    {
        // WithDialog will not do here: it rejects the dialog after the look and drops the result,
        // which is what this test is about.
        class Plain : public TDialog {
        public:
            explicit Plain(int id) : TDialog(nullptr, id) {}
        } dialog(GetParam());
        result = ExecuteDriven(dialog, [](TemplateDialog& shown) {
            EXPECT_TRUE(shown.ItemAs<QPushButton>(IDOK)->isDefault());
            EXPECT_FALSE(shown.ItemAs<QPushButton>(IDCANCEL)->isDefault());
            // Enter goes to the control that has the focus at the start, not to the OK button, so
            // IDOK shows that the default button took it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    }
    EXPECT_EQ(result, IDOK);
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, TemplateLookTest,
                         ::testing::Values(SD_FILEOPEN, SD_FILESAVE, SD_INPUTDIALOG),
                         [](const ::testing::TestParamInfo<uint16_t>& info) {
                             // The template's number makes the test names differ.
                             return "Template" + std::to_string(info.param);
                         });

// A template and the controls that Tab should visit in it.
struct TabCase {
    uint16_t templateId;
    std::vector<int> order;  // control identifiers, from the first focused
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << "template " << c.templateId; }

class TemplateTabTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(TemplateTabTest, TabVisitsTheControlsInTheTemplatesOrderAndComesRound)
{
    WithDialog(GetParam().templateId, [](TemplateDialog& shown) {
        std::vector<QWidget*> expected;
        for (int id : GetParam().order)
            expected.push_back(shown.Item(id));
        // The first control again at the end, so the last Tab has to lead back to it. Five
        // controls give six entries and five key presses.
        expected.push_back(expected.front());
        std::vector<QWidget*> visited{QApplication::focusWidget()};
        // Starts at 1 because the control focused at the beginning is already in visited.
        for (size_t i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(visited, expected);
    });
}

// The save template has no file list, so Tab goes from the name straight to the directories.
INSTANTIATE_TEST_SUITE_P(
    EveryTemplate, TemplateTabTest,
    ::testing::Values(TabCase{SD_FILEOPEN, {ID_FNAME, ID_FLIST, ID_DLIST, IDOK, IDCANCEL}},
                      TabCase{SD_FILESAVE, {ID_FNAME, ID_DLIST, IDOK, IDCANCEL}},
                      TabCase{SD_INPUTDIALOG, {ID_INPUT, IDOK, IDCANCEL}}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return "Template" + std::to_string(info.param.templateId); });

// A letter pressed with Alt and the identifier of the control that should get the focus.
struct AccessCase {
    uint16_t templateId;
    Qt::Key letter;
    int target;
};

void PrintTo(const AccessCase& c, std::ostream* out)
{
    *out << "template " << c.templateId << " Alt+" << static_cast<char>(c.letter);  // the letter keys are ASCII
}

class TemplateAccessTest : public ::testing::TestWithParam<AccessCase> {};

// The letters are underlined in the labels; Alt with one moves to the
// control after the label.
TEST_P(TemplateAccessTest, AltWithALabelsLetterFocusesTheControlAfterIt)
{
    // The filename has the focus when a file dialog opens. Without the Tab first, the cases for
    // Alt+N would pass even if the letter did nothing.
    WithDialog(GetParam().templateId, [](TemplateDialog& shown) {
        QTest::keyClick(shown.Item(IDOK), Qt::Key_Tab);  // away from wherever the focus starts
        QTest::keyClick(QApplication::focusWidget(), GetParam().letter, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), shown.Item(GetParam().target));
    });
}

INSTANTIATE_TEST_SUITE_P(Letters, TemplateAccessTest,
                         ::testing::Values(AccessCase{SD_FILEOPEN, Qt::Key_N, ID_FNAME},
                                           AccessCase{SD_FILEOPEN, Qt::Key_F, ID_FLIST},
                                           AccessCase{SD_FILEOPEN, Qt::Key_D, ID_DLIST},
                                           AccessCase{SD_FILESAVE, Qt::Key_N, ID_FNAME},
                                           AccessCase{SD_FILESAVE, Qt::Key_D, ID_DLIST}));

TEST(TemplateLabels, ALabelWithNoAccessLetterShowsNoMark)
{
    WithDialog(SD_FILEOPEN, [](TemplateDialog& shown) {
        QStringList texts;
        for (QLabel* label : shown.findChildren<QLabel*>())
            texts << label->text();
        // contains compares whole texts, so "&Directory:" with a mark in it would not count.
        EXPECT_TRUE(texts.contains(QStringLiteral("Directory:")));
    });
}

// A control and the name that assistive software should read out for it.
struct NameCase {
    uint16_t templateId;
    int control;
    const char* name;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << "template " << c.templateId << " control " << c.control; }

class TemplateNameTest : public ::testing::TestWithParam<NameCase> {};

// What a screen reader calls a control: the static text before it.
TEST_P(TemplateNameTest, AControlIsNamedByTheStaticTextBeforeIt)
{
    WithDialog(GetParam().templateId, [](TemplateDialog& shown) {
        // Asks Qt's accessibility layer, the same source a screen reader uses, and not the label
        // itself.
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(shown.Item(GetParam().control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(QAccessible::Name).toStdString(), GetParam().name);
    });
}

// The expected names are the labels' words without the access marks.
INSTANTIATE_TEST_SUITE_P(Controls, TemplateNameTest,
                         ::testing::Values(NameCase{SD_FILEOPEN, ID_FNAME, "Filename:"},
                                           NameCase{SD_FILEOPEN, ID_FLIST, "Files:"},
                                           NameCase{SD_FILEOPEN, ID_DLIST, "Directories:"},
                                           NameCase{SD_FILESAVE, ID_DLIST, "Directories:"},
                                           NameCase{SD_MOREWINDOWS, ID_WINDOWLIST, "Windows:"}));

// The prompt, set when the dialog runs, has no access letter: it names the
// field all the same, and the directory, a static text itself, is said
// with the dialog.
TEST(TemplateLabels, APromptNamesItsFieldAndTheDirectoryIsSaidWithTheDialog)
{
    WithDialog(SD_INPUTDIALOG, [](TemplateDialog& shown) {
        // Set while the dialog is up, so the field's name has to follow the prompt's present text
        // and not the one in the template.
        SetDlgItemText(shown.Handle(), ID_PROMPT, "Number of blocks?");
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(shown.Item(ID_INPUT));
        EXPECT_EQ(field->text(QAccessible::Name).toStdString(), "Number of blocks?");
    });
    WithDialog(SD_FILEOPEN, [](TemplateDialog& shown) {
        SetDlgItemPath(shown.Handle(), ID_PATH, "/tmp");
        // The path is part of the dialog's description, together with the label before it, because
        // a static text does not get the focus and would not be read out by itself.
        EXPECT_EQ(shown.accessibleDescription().toStdString(), "Directory: /tmp");
    });
}

TEST(TemplateLabels, UnknownTemplateIsNotFoundAndCannotRun)
{
    // A number that belongs to no template gives null instead of some other dialog.
    EXPECT_EQ(FindDialogResource(32515), nullptr);
    // Without a template there is nothing to run, and the -1 cannot be taken for IDOK or IDCANCEL.
    EXPECT_EQ(DialogBoxIndirect(nullptr, nullptr, nullptr, nullptr), -1);
}

}  // namespace
