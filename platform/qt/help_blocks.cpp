// The help's blocks as a screen reader knows them. A reader says the role of
// what gets the focus but, as the caret moves, only the line it comes to; so
// each block the caret comes to is an object of its own: the focus goes to
// it as the caret enters it, the caret moves within it. A heading is then
// said as a heading, a paragraph line by line. The reader takes an object
// for the focus only if its parent lists it, so each block's object is a
// hidden child widget of the help text, made when the caret first reaches it.
// A link that Tab comes to is such an object too, said as a link; the help
// gets the focus on the block its caret is in, its first heading at first.
#include "platform/qt/help_blocks.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

const char* const kBlockName = "helpBlock";
const char* const kLinkName = "helpLink";

// The link Tab has come to: its text is the name a reader says.
class LinkMark : public QWidget {
public:
    explicit LinkMark(QTextBrowser* browser) : QWidget(browser), browser_(browser)
    {
        setObjectName(QString::fromLatin1(kLinkName));
        hide();
    }

    QTextBrowser* Browser() const { return browser_; }
    QString Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }

private:
    QTextBrowser* browser_;
    QString text_;
};

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkMark* mark) : QAccessibleWidget(mark, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Mark()->Text().simplified() : QString();
    }
    QRect rect() const override
    {
        QTextBrowser* browser = Mark()->Browser();
        const QRect caret = browser->cursorRect();
        return QRect(browser->viewport()->mapToGlobal(caret.topLeft()), caret.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.linked = true;
        state.focused = Mark()->Browser()->hasFocus() && Mark()->Browser()->textCursor().hasSelection();
        return state;
    }

private:
    LinkMark* Mark() const { return static_cast<LinkMark*>(widget()); }
};

class BlockMark : public QWidget {
public:
    BlockMark(QTextBrowser* browser, int blockNumber) : QWidget(browser), browser_(browser), blockNumber_(blockNumber)
    {
        setObjectName(QString::fromLatin1(kBlockName));
        hide();
    }

    QTextBrowser* Browser() const { return browser_; }
    QTextBlock Block() const { return browser_->document()->findBlockByNumber(blockNumber_); }
    bool HasCaret() const { return browser_->textCursor().blockNumber() == blockNumber_; }
    // The caret's offset within the block, or 0 when it is elsewhere.
    int Caret() const { return HasCaret() ? browser_->textCursor().positionInBlock() : 0; }

private:
    QTextBrowser* browser_;
    int blockNumber_;
};

class BlockAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit BlockAccessible(BlockMark* mark)
        : QAccessibleWidget(mark, mark->Block().blockFormat().headingLevel() > 0 ? QAccessible::Heading
                                                                                 : QAccessible::Paragraph)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && role() == QAccessible::Heading ? Text().simplified() : QString();
    }
    QRect rect() const override { return ScreenRect(BlockBox()); }
    QAccessible::State state() const override
    {
        // Not focusable: the reader would call a focusable text that cannot
        // be edited "read only" each time the caret enters it.
        QAccessible::State state;
        state.selectableText = true;
        state.multiLine = true;
        state.focused = Mark()->HasCaret() && Mark()->Browser()->hasFocus();
        return state;
    }

    // The text interface: the block's text, its caret and its laid-out lines.
    QString text(int start, int end) const override { return Text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    int cursorPosition() const override { return Mark()->Caret(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = Mark()->Browser()->textCursor();
        cursor.setPosition(Mark()->Block().position() + qBound(0, position, characterCount()));
        Mark()->Browser()->setTextCursor(cursor);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        const QTextLine line = LineAt(offset);
        if (!line.isValid()) {
            // Not laid out yet: the block is all one line.
            *start = 0;
            *end = characterCount();
            return Text();
        }
        *start = line.textStart();
        *end = qMin(line.textStart() + line.textLength(), characterCount());
        return text(*start, *end);
    }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int offset) const override
    {
        const QTextLine line = LineAt(offset);
        if (!line.isValid())
            return QRect();
        const QPointF origin = BlockBox().topLeft();
        const qreal x = line.cursorToX(offset);
        return ScreenRect(QRectF(origin.x() + x, origin.y() + line.y(), 1, line.height()));
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        Q_UNUSED(offset);
        return QString();
    }

private:
    BlockMark* Mark() const { return static_cast<BlockMark*>(widget()); }
    QString Text() const { return Mark()->Block().text(); }
    QTextLine LineAt(int offset) const
    {
        QTextLayout* layout = Mark()->Block().layout();
        return layout ? layout->lineForTextPosition(qBound(0, offset, characterCount())) : QTextLine();
    }
    QRectF BlockBox() const
    {
        QTextBrowser* browser = Mark()->Browser();
        return browser->document()->documentLayout()->blockBoundingRect(Mark()->Block());
    }
    QRect ScreenRect(QRectF box) const
    {
        QTextBrowser* browser = Mark()->Browser();
        box.translate(-browser->horizontalScrollBar()->value(), -browser->verticalScrollBar()->value());
        const QRect local = box.toAlignedRect();
        return QRect(browser->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
};

QAccessibleInterface* BlockAccessibleFor(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    if (object && object->objectName() == QLatin1String(kLinkName)) {
        auto* link = dynamic_cast<LinkMark*>(object);
        return link ? new LinkAccessible(link) : nullptr;
    }
    if (!object || object->objectName() != QLatin1String(kBlockName))
        return nullptr;
    auto* mark = dynamic_cast<BlockMark*>(object);
    return mark ? new BlockAccessible(mark) : nullptr;
}

class BlockReporter : public QObject {
public:
    explicit BlockReporter(QTextBrowser* browser) : QObject(browser), browser_(browser)
    {
        static const bool installed = (QAccessible::installFactory(&BlockAccessibleFor), true);
        Q_UNUSED(installed);
        connect(browser, &QTextBrowser::cursorPositionChanged, this, [this] { CaretMoved(); });
        connect(browser, &QTextBrowser::sourceChanged, this, [this] { Forget(); });
        browser->installEventFilter(this);
    }

protected:
    // Qt gives the focus to the help text as a whole: once its own news has
    // gone, the block with the caret gets it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Tab selects the next link without telling anyone.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                QTimer::singleShot(0, this, [this] { LinkReached(); });
        }
        if (event->type() == QEvent::FocusIn) {
            lastBlock_ = -1;
            QTimer::singleShot(0, this, [this] {
                if (browser_->hasFocus() && lastBlock_ < 0)
                    CaretMoved();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void LinkReached()
    {
        const QTextCursor cursor = browser_->textCursor();
        QTextCursor last(browser_->document());  // Shift+Tab selects backwards
        last.setPosition(cursor.selectionEnd());
        if (!browser_->hasFocus() || !cursor.hasSelection() || !last.charFormat().isAnchor())
            return;
        // One object for each link, so that a reader takes each for a new one.
        QPointer<LinkMark>& link = links_[cursor.selectionStart()];
        if (!link)
            link = new LinkMark(browser_);
        link->SetText(cursor.selectedText());
        // Leaving the link for the text again says the block.
        lastBlock_ = -1;
        QAccessibleEvent focus(link.data(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    // Reported before Qt's own report of the caret on the help text, which
    // the reader then passes over: the focus is no longer there.
    void CaretMoved()
    {
        // A selection is a link that Tab came to: the link is said.
        if (!browser_->hasFocus() || browser_->textCursor().hasSelection())
            return;
        const QTextCursor cursor = browser_->textCursor();
        BlockMark* mark = MarkAt(cursor.blockNumber());
        if (cursor.blockNumber() != lastBlock_) {
            lastBlock_ = cursor.blockNumber();
            QAccessibleEvent focus(mark, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
            return;
        }
        QAccessibleTextCursorEvent caret(mark, cursor.positionInBlock());
        QAccessible::updateAccessibility(&caret);
    }

    BlockMark* MarkAt(int blockNumber)
    {
        QPointer<BlockMark>& mark = marks_[blockNumber];
        if (!mark)
            mark = new BlockMark(browser_, blockNumber);
        return mark.data();
    }

    void Forget()
    {
        for (const QPointer<BlockMark>& mark : std::as_const(marks_))
            delete mark.data();
        marks_.clear();
        for (const QPointer<LinkMark>& link : std::as_const(links_))
            delete link.data();
        links_.clear();
        lastBlock_ = -1;
    }

    QTextBrowser* browser_;
    QHash<int, QPointer<BlockMark>> marks_;
    QHash<int, QPointer<LinkMark>> links_;
    int lastBlock_ = -1;
};

}  // namespace

void ReportBlocksOf(QTextBrowser* browser)
{
    new BlockReporter(browser);
}
