// A name as the user reads it on one line: the bytes of a file's name may
// hold a line break or other control characters, which a caption, a list or
// a question shows as signs instead.
#pragma once

#include <string>

// `bytes` (UTF-8) with a newline shown as a return arrow (U+21B5) and each
// other control character in caret notation (^A for 1, ^? for 127). The
// name itself, and the file it names, stay as they are.
std::string ReadableText(const std::string& bytes);
