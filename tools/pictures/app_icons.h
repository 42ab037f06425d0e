// The icons of Zwockel as a web app.

#pragma once

#include <string>

// Writes zwockel-192.png, the desktop's icon with its clear corners,
// zwockel-512.png, a maskable one for phones that cut icons to a shape of
// their own, and zwockel-180.png, the same face for an iPhone's or iPad's
// home screen, into the folder.
void saveAppIcons(const std::string& folder);
