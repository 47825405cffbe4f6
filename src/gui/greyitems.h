// Menus whose grey items can still be pointed at, by the mouse or the arrow keys, so that their
// status tips can say why they are grey; the style's own menus skip them.
#pragma once

class QMenu;

void LetGreyItemsSpeak(QMenu& Menu);
