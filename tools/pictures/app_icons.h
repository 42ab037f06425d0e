// The icons of Zwockel as a web app.

#pragma once

#include <string>

// Writes zwockel-192.png, the desktop's icon with its clear corners, and
// zwockel-512.png, a maskable one for phones that cut icons to a shape of
// their own, into the folder.
void saveAppIcons(const std::string& folder);
