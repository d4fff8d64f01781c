// At start-up, the mazes that ended runs left unsaved, offered back.
#pragma once

class TMyMDIFrame;
class MazeJournals;

// Asks "Recover ...?" naming each maze left unsaved: Yes (Enter) opens each
// in a window of its own, changed, with its name, caption and settings; No
// discards them; Cancel (Esc) leaves them for the next start. Journals that
// cannot be read are told of and left as they are; those of a newer format
// are left alone. Returns how many windows it opened.
int OfferLeftMazes(TMyMDIFrame& frame, MazeJournals& journals);
