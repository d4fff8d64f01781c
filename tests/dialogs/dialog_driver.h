// Running a dialog's Execute from a test: the driver acts on the dialog once
// it is on the screen, as a user would, and a watchdog ends any dialog the
// driver left open so that a failing test cannot hang.
#pragma once

#include "platform/qt/template_dialog.h"
#include "framework/tdialog.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

// So that failures show texts rather than bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

int ExecuteDriven(TDialog& dialog, const std::function<void(TemplateDialog&)>& drive);

// Answers the next message box that comes up (Yes where it asks), keeping
// its text; nothing is left waiting once the test ends.
void AnswerNextMessageBox(QString* text);

// A scratch directory that is the current one while the fixture lives.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    QString Path() const { return path_; }
    void MakeFile(const QString& relativePath, const QByteArray& content = "x") const;
    void MakeDirectory(const QString& relativePath) const;

private:
    QTemporaryDir directory_;
    QString path_;
    QString previous_;
};
