#include "framework/dialog_layout.h"
#include "framework/tapplication.h"
#include "framework/tdialog.h"
#include "resources/resources.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <cstring>

namespace {

constexpr int kPromptId = 4091;
constexpr int kEditId = 4090;

// The buffer counts bytes, and a character may take several.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int&) const override
    {
        return input.toLocal8Bit().size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};

}  // namespace

TInputDialog::TInputDialog(TWindow* AParent, LPCSTR ATitle, LPCSTR APrompt, LPSTR ABuffer, WORD ABufferSize)
    : TDialog(AParent, SD_INPUTDIALOG), Title(ATitle), Prompt(APrompt), Buffer(ABuffer), BufferSize(ABufferSize)
{
    if (!Buffer || BufferSize == 0)
        Status = EM_INVALIDWINDOW;
}

int TInputDialog::Execute()
{
    const DialogResource* dialogTemplate = FindDialogResource(static_cast<uint16_t>(ResourceId));
    if (Status != 0 || !dialogTemplate || !CanShowDialogs())
        return EM_INVALIDWINDOW;
    TemplateDialog dialog(*dialogTemplate, DialogOwnerWidget(Parent));
    auto* prompt = dialog.ItemAs<QLabel>(kPromptId);
    auto* edit = dialog.ItemAs<QLineEdit>(kEditId);
    if (!prompt || !edit)
        return EM_INVALIDWINDOW;

    const int limit = BufferSize - 1;
    dialog.setWindowTitle(QString::fromLocal8Bit(Title ? Title : ""));
    prompt->setText(QString::fromLocal8Bit(Prompt ? Prompt : ""));
    edit->setMaxLength(limit);
    edit->setValidator(new ByteLimitValidator(limit, edit));
    edit->setText(QString::fromLocal8Bit(Buffer, static_cast<int>(strnlen(Buffer, limit))));
    edit->selectAll();

    if (dialog.Run() != IDOK)
        return IDCANCEL;
    const QByteArray text = edit->text().toLocal8Bit().left(limit);
    std::memcpy(Buffer, text.constData(), text.size());
    Buffer[text.size()] = '\0';
    return IDOK;
}
