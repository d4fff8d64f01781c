// After a test's windows are gone, nothing of it may be left in the window
// system for the next test of the same process to meet: no mouse capture,
// no modal window, no window on the screen, no brush or pen. Each leftover
// fails the test that left it, and is cleared so that the next one starts
// as from a fresh process.
#pragma once

#include "platform/graphics/testing.h"
#include "platform/winservices.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

inline void ExpectWindowSystemAtRest()
{
    EXPECT_EQ(GetCapture(), nullptr) << "the mouse capture was left held";
    ReleaseCapture();
    while (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a modal window was left open: " << modal->windowTitle().toStdString();
        modal->close();
        QApplication::processEvents();
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            ADD_FAILURE() << "a window was left on the screen: " << widget->windowTitle().toStdString();
            widget->hide();
        }
    }
    EXPECT_EQ(LiveBrushCount(), 0) << "brushes were left undeleted";
    EXPECT_EQ(LivePenCount(), 0) << "pens were left undeleted";
}

}  // namespace testsupport
