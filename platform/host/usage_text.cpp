// The usage text: every line at most HelpWidth wide, the help of each option
// in a column beside what is typed.
#include "platform/host/usage_text.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t HelpWidth = 79;

// One line of the list of options or arguments: what is typed, and what it does.
struct HelpEntry {
    std::string typed;
    std::string help;
};

// "-o, --output <OUT>": each name with one dash for a letter, two for a word.
std::string TypedForm(const ProgramOption& option)
{
    std::string typed;
    const std::string names = option.names;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(',', start);
        if (end == std::string::npos)
            end = names.size();
        const std::string name = names.substr(start, end - start);
        typed += (typed.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") + name;
        start = end + 1;
    }
    if (option.valueName != nullptr)
        typed += " <" + std::string(option.valueName) + ">";
    return typed;
}

// The entries in a column as wide as the widest of them, each help wrapped
// to the rest of HelpWidth.
std::string HelpList(const char* heading, const std::vector<HelpEntry>& entries, size_t column)
{
    std::string text = std::string(heading) + "\n";
    for (const HelpEntry& entry : entries) {
        std::string line = "  " + entry.typed;
        const std::string wrapped = WrapText(entry.help, HelpWidth - column);
        size_t start = 0;
        for (size_t end = wrapped.find('\n'); end != std::string::npos; end = wrapped.find('\n', start)) {
            line.resize(column, ' ');
            text += line + wrapped.substr(start, end - start) + "\n";
            line.clear();
            start = end + 1;
        }
    }
    return text;
}

}  // namespace

std::string UsageText(const ProgramOption* options, int optionCount, const ProgramDescription& program)
{
    std::vector<HelpEntry> listed, arguments;
    for (int k = 0; k < optionCount; ++k)
        listed.push_back({TypedForm(options[k]), options[k].help});
    arguments.push_back({"FILE", program.fileHelp});
    arguments.push_back({"--", "Ends the options: every argument after it is a FILE, even one that begins with a dash."});
    size_t widest = 0;
    for (const std::vector<HelpEntry>* list : {&listed, &arguments})
        for (const HelpEntry& entry : *list)
            widest = std::max(widest, entry.typed.size());
    const size_t column = 2 + widest + 2;

    std::string text = std::string("Usage: ") + program.name + " [options] [FILE...]\n";
    text += WrapText(program.summary, HelpWidth) + "\n";
    text += HelpList("Options:", listed, column) + "\n";
    text += HelpList("Arguments:", arguments, column);
    if (program.closing != nullptr)
        text += "\n" + WrapText(program.closing, HelpWidth);
    return text;
}

std::string WrapText(const std::string& text, size_t width)
{
    std::string wrapped, line, word;
    auto endLine = [&] {
        wrapped += line + "\n";
        line.clear();
    };
    auto addWord = [&] {
        if (word.empty())
            return;
        if (!line.empty() && line.size() + 1 + word.size() > width)
            endLine();
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (const char c : text) {
        if (c == '\n') {
            addWord();
            endLine();
        } else if (c == ' ') {
            addWord();
        } else {
            word += c;
        }
    }
    addWord();
    if (!line.empty())
        endLine();
    return wrapped;
}
