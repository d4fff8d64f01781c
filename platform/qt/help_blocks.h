// The help's blocks as a screen reader knows them.
#pragma once

class QTextBrowser;

// Each block of the help the caret comes to (a heading, a paragraph, an item)
// becomes an accessible object of its own that takes the focus and the caret,
// so that a reader says a heading as one and reads the other blocks by line.
void ReportBlocksOf(QTextBrowser* browser);
