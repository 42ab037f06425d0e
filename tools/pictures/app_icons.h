// The icons of Zwockel as a web app.

#pragma once

#include <string>

// Writes zwockel-192.png, the desktop's icon with its clear corners, the same
// at 64 pixels as zwockel-64.png, the page's icon,
// zwockel-512.png, a maskable one for phones that cut icons to a shape of
// their own, and zwockel-180.png, the same face for an iPhone's or iPad's
// home screen, into the folder.
void saveAppIcons(const std::string& folder);
