#include "platform/host/readable_text.h"

std::string ReadableText(const std::string& bytes)
{
    // Bytes below 0x20 and 0x7F never lie inside a longer UTF-8 character.
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n')
            text += "\xE2\x86\xB5";
        else if (byte < 0x20)
            text += {'^', static_cast<char>(byte + 0x40)};
        else if (byte == 0x7F)
            text += "^?";
        else
            text += c;
    }
    return text;
}
