/*
 * Keeps one offer, a picture with its text, in the driver's own members, each new one replacing
 * the last; the free functions forward to the running window system's driver. Reading fails until
 * something was put, yet an empty text put there reads as success.
 */
#include "platform/windows/clipboard.h"

#include "platform/windows/window_driver.h"
#include "platform/windows/window_system.h"

BOOL WindowDriver::SetClipboard(const Bitmap& picture, const std::string& text)
{
    ownPicture_ = picture;
    ownText_ = text;
    ownHolds_ = true;
    return TRUE;
}

BOOL WindowDriver::ClipboardText(std::string* text)
{
    if (!ownHolds_)
        return FALSE;
    *text = ownText_;
    return TRUE;
}

BOOL SetClipboardPictureAndText(const Bitmap& picture, const std::string& text)
{
    WindowSystem* system = RunningWindowSystem();
    return system ? system->Driver().SetClipboard(picture, text) : FALSE;
}

BOOL GetClipboardText(std::string* text)
{
    WindowSystem* system = RunningWindowSystem();
    return system && text ? system->Driver().ClipboardText(text) : FALSE;
}
