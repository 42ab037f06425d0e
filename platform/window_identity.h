#pragma once

// On X, Allegro gives the window its class and icon when it creates it, in
// allegro_init: call this before. The class ties the window to the menu
// entry, and the icon is the menu entry's one.
void prepareWindowIdentity();

// The window's title, once Allegro runs.
void setWindowTitle();
