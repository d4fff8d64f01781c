// Each template's controls, in dialog units, and where the dialog puts them
// on the screen with the base units of its font.
#include "dialog_driver.h"
#include "resources/resources.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExpectedControl {
    ControlClass controlClass;
    uint16_t id;
    const char* text;
    int x, y, cx, cy;
};

struct ExpectedDialog {
    uint16_t id;
    const char* caption;  // null: set at run time
    int x, y, cx, cy;
    std::vector<ExpectedControl> controls;
};

constexpr uint16_t kLabel = 0xFFFF;

const ExpectedDialog kFileOpen{
    32512, "File Open", 20, 24, 202, 130,
    {
        {ControlClass::Static, kLabel, "File&name:", 6, 8, 36, 10},
        {ControlClass::Edit, 4095, "", 42, 6, 98, 12},
        {ControlClass::Static, kLabel, "Directory:", 6, 20, 36, 10},
        {ControlClass::Static, 4094, "", 42, 20, 98, 10},
        {ControlClass::Static, kLabel, "&Files:", 6, 32, 64, 10},
        {ControlClass::ListBox, 4093, "", 6, 44, 64, 82},
        {ControlClass::Static, kLabel, "&Directories:", 76, 32, 64, 10},
        {ControlClass::ListBox, 4092, "", 76, 44, 64, 82},
        {ControlClass::Button, 1, "&OK", 146, 5, 50, 14},
        {ControlClass::Button, 2, "&Cancel", 146, 23, 50, 14},
    }};

const ExpectedDialog kFileSave{
    32513, "File Save As", 20, 24, 202, 130,
    {
        {ControlClass::Static, kLabel, "File&name:", 6, 8, 36, 10},
        {ControlClass::Edit, 4095, "", 42, 6, 98, 12},
        {ControlClass::Static, kLabel, "Directory:", 6, 20, 36, 10},
        {ControlClass::Static, 4094, "", 42, 20, 98, 10},
        {ControlClass::Static, kLabel, "&Directories:", 6, 32, 64, 10},
        {ControlClass::ListBox, 4092, "", 6, 44, 64, 82},
        {ControlClass::Button, 1, "&OK", 146, 5, 50, 14},
        {ControlClass::Button, 2, "&Cancel", 146, 23, 50, 14},
    }};

const ExpectedDialog kInput{32514, nullptr, 20, 24, 180, 64,
                            {
                                {ControlClass::Static, 4091, "", 10, 8, 160, 10},
                                {ControlClass::Edit, 4090, "", 10, 20, 160, 12},
                                {ControlClass::Button, 1, "&OK", 47, 42, 40, 14},
                                {ControlClass::Button, 2, "&Cancel", 93, 42, 40, 14},
                            }};

// Measured here as the window manager defines them, not taken from the code.
struct Units {
    double x, y;
};

Units MeasuredUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {static_cast<double>((letters + 26) / 52), static_cast<double>(metrics.height())};
}

QRect Pixels(const Units& units, int x, int y, int cx, int cy)
{
    auto across = [&](int v) { return static_cast<int>(v * units.x / 4 + 0.5); };
    auto down = [&](int v) { return static_cast<int>(v * units.y / 8 + 0.5); };
    return QRect(across(x), down(y), across(cx), down(cy));
}

void PrintTo(const ExpectedDialog* dialog, std::ostream* out) { *out << "template " << dialog->id; }

class TemplateLayoutTest : public ::testing::TestWithParam<const ExpectedDialog*> {};

TEST_P(TemplateLayoutTest, TemplateHoldsTheControlsInDialogUnits)
{
    const ExpectedDialog& expected = *GetParam();
    const DialogResource* resource = FindDialogResource(expected.id);
    ASSERT_NE(resource, nullptr);
    if (expected.caption)
        EXPECT_STREQ(resource->caption, expected.caption);
    else
        EXPECT_EQ(resource->caption, nullptr);
    EXPECT_EQ((std::vector<int>{resource->x, resource->y, resource->cx, resource->cy}),
              (std::vector<int>{expected.x, expected.y, expected.cx, expected.cy}));
    EXPECT_STREQ(resource->fontName, "Helv");
    EXPECT_EQ(resource->pointSize, 8);
    ASSERT_EQ(resource->controlCount, static_cast<int>(expected.controls.size()));
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        const ExpectedControl& want = expected.controls[i];
        const DialogControlResource& have = resource->controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " " + want.text);
        EXPECT_EQ(have.controlClass, want.controlClass);
        EXPECT_EQ(have.id, want.id);
        EXPECT_STREQ(have.text, want.text);
        EXPECT_EQ((std::vector<int>{have.x, have.y, have.cx, have.cy}),
                  (std::vector<int>{want.x, want.y, want.cx, want.cy}));
        EXPECT_TRUE(have.style & WS_VISIBLE);
        EXPECT_EQ(have.style & WS_TABSTOP ? 1 : 0, want.controlClass == ControlClass::Static ? 0 : 1);
    }
}

TEST_P(TemplateLayoutTest, DialogPlacesEachControlAtItsDialogUnits)
{
    const ExpectedDialog& expected = *GetParam();
    TemplateDialog dialog(*FindDialogResource(expected.id), nullptr);
    EXPECT_EQ(QFontInfo(dialog.font()).pointSize(), 8);
    const Units units = MeasuredUnits(dialog.font());
    ASSERT_GT(units.x, 2);
    ASSERT_GT(units.y, 6);
    EXPECT_EQ(dialog.size(), Pixels(units, 0, 0, expected.cx, expected.cy).size());

    const QList<QWidget*> children = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), static_cast<int>(expected.controls.size()));
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        const ExpectedControl& want = expected.controls[i];
        QWidget* widget = children[static_cast<int>(i)];
        SCOPED_TRACE("control " + std::to_string(i) + " " + want.text);
        EXPECT_EQ(widget->geometry(), Pixels(units, want.x, want.y, want.cx, want.cy));
        if (want.id != kLabel) {
            EXPECT_EQ(dialog.Item(want.id), widget);
        }
        switch (want.controlClass) {
        case ControlClass::Static: EXPECT_NE(qobject_cast<QLabel*>(widget), nullptr); break;
        case ControlClass::Edit: EXPECT_NE(qobject_cast<QLineEdit*>(widget), nullptr); break;
        case ControlClass::ListBox: EXPECT_NE(qobject_cast<QListWidget*>(widget), nullptr); break;
        case ControlClass::Button: EXPECT_NE(qobject_cast<QPushButton*>(widget), nullptr); break;
        }
    }
    EXPECT_TRUE(dialog.ItemAs<QPushButton>(IDOK)->isDefault());
    EXPECT_FALSE(dialog.ItemAs<QPushButton>(IDCANCEL)->isDefault());
    EXPECT_EQ(dialog.ItemAs<QPushButton>(IDOK)->text(), QStringLiteral("&OK"));
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, TemplateLayoutTest, ::testing::Values(&kFileOpen, &kFileSave, &kInput),
                         [](const ::testing::TestParamInfo<const ExpectedDialog*>& info) {
                             return "Template" + std::to_string(info.param->id);
                         });

// A label's access letter leads to the control after it.
TEST(TemplateLabels, AccessLettersLeadToTheControlAfterTheLabel)
{
    TemplateDialog dialog(*FindDialogResource(SD_FILEOPEN), nullptr);
    std::vector<std::pair<QString, QWidget*>> buddies;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy())
            buddies.emplace_back(label->text(), label->buddy());
    const std::vector<std::pair<QString, QWidget*>> expected{
        {"File&name:", dialog.Item(4095)}, {"&Files:", dialog.Item(4093)}, {"&Directories:", dialog.Item(4092)}};
    EXPECT_EQ(buddies, expected);
}

TEST(TemplateLabels, UnknownTemplateIsNotFound) { EXPECT_EQ(FindDialogResource(32515), nullptr); }

}  // namespace
