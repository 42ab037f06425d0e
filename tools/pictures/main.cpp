// Draws every picture of the game and writes them as TGA files into the folder
// given as the one argument; with --icon FILE it draws the icon instead and
// writes it as an XPM file for Linux desktops or, when FILE ends in .ico, as
// an ICO file for Windows; with --app-icons FOLDER it writes the web app's
// icons into FOLDER. The output depends on nothing but
// this code, so the committed files can be checked against a fresh run byte
// for byte. Here are the files' names and sizes and what each lies on; the
// drawing is in the other files of this folder.

#include "tools/pictures/app_icons.h"
#include "tools/pictures/buttons.h"
#include "tools/pictures/canvas.h"
#include "tools/pictures/colours.h"
#include "tools/pictures/door.h"
#include "tools/pictures/ico.h"
#include "tools/pictures/icon.h"
#include "tools/pictures/people.h"
#include "tools/pictures/tga.h"
#include "tools/pictures/tokens.h"
#include "tools/pictures/winners.h"
#include "tools/pictures/xpm.h"
#include "tools/pictures/zwockel.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int ICON_SIZE = 128;

void drawPictures(const std::string& folder) {
    auto save = [&folder](const std::string& name, Canvas& c) {
        saveTga(folder + "/" + name + ".tga", c);
    };

    for (int n = 1; n <= 3; ++n) {
        for (bool red : {true, false}) {
            Canvas c = makeCanvas(CELL_SIZE, CELL_SIZE, FIELD);
            tokens(c, n, red ? RED_TOKEN : BLUE_TOKEN);
            save(std::to_string(n) + (red ? "_plomm_rot" : "_plomm_blau"), c);
        }
    }

    struct Label {
        const char *name, *text;
        int w, h;
        float scale;
        Rgb ground;
    };
    // The OK button lies on the help box, the others on the window.
    const Label labels[] = {
        {"button_training", "Training", BUTTON_WIDTH, BUTTON_HEIGHT, 2, BACKGROUND},
        {"button_duell", "Duell", BUTTON_WIDTH, BUTTON_HEIGHT, 2, BACKGROUND},
        {"button_hilfe", "Hilfe", BUTTON_WIDTH, BUTTON_HEIGHT, 2, BACKGROUND},
        {"button_ok", "OK", OK_WIDTH, OK_HEIGHT, 1.5f, HELP_BOX},
    };
    for (const Label& l : labels) {
        for (bool pressed : {false, true}) {
            Canvas c = makeCanvas(l.w, l.h, l.ground);
            button(c, l.text, l.scale, pressed);
            save(std::string(l.name) + (pressed ? "_gedr" : ""), c);
        }
    }

    Canvas d = makeCanvas(DOOR_WIDTH, DOOR_HEIGHT, BACKGROUND);
    door(d);
    save("tuer", d);

    struct Figure {
        const char* name;
        int h;
        void (*draw)(Canvas&);
    };
    const Figure figures[] = {
        {"mini_rot_sitzt", FIGURE_HEIGHT, [](Canvas& c) { seated(c, RED_PLAYER); }},
        {"mini_rot_steht", FIGURE_HEIGHT, [](Canvas& c) { standing(c, RED_PLAYER); }},
        {"mini_blau_sitzt", FIGURE_HEIGHT, [](Canvas& c) { seated(c, BLUE_PLAYER); }},
        {"mini_blau_steht", FIGURE_HEIGHT, [](Canvas& c) { standing(c, BLUE_PLAYER); }},
        {"zwockel_pause", FIGURE_HEIGHT, [](Canvas& c) { zwockelWaiting(c); }},
        {"zwockel_steht", FIGURE_HEIGHT, [](Canvas& c) { zwockelStanding(c); }},
        {"sieger_rot", WINNER_HEIGHT, [](Canvas& c) { cheering(c, RED_PLAYER); }},
        {"sieger_blau", WINNER_HEIGHT, [](Canvas& c) { cheering(c, BLUE_PLAYER); }},
        {"sieger_zwockel", WINNER_HEIGHT, [](Canvas& c) { zwockelCheering(c); }},
    };
    for (const Figure& f : figures) {
        Canvas c = makeCanvas(FIGURE_WIDTH, f.h, BACKGROUND);
        f.draw(c);
        save(f.name, c);
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool iconOnly = argc == 3 && std::string(argv[1]) == "--icon";
    const bool appIcons = argc == 3 && std::string(argv[1]) == "--app-icons";
    if (argc != 2 && !iconOnly && !appIcons) {
        std::fprintf(stderr, "usage: make_pictures <folder> | make_pictures --icon "
                             "<file.xpm|file.ico> | make_pictures --app-icons <folder>\n");
        return EXIT_FAILURE;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "make_pictures: %s\n", allegro_error);
        return EXIT_FAILURE;
    }
    set_color_depth(32);
    if (iconOnly) {
        // The desktop may lie under the corners: they fade towards a mid grey.
        Canvas c = makeCanvas(ICON_SIZE, ICON_SIZE, Rgb{128, 128, 128});
        icon(c);
        const std::string file = argv[2];
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".ico") == 0) {
            saveIco(file, c);
        } else {
            saveXpm(file, c);
        }
    } else if (appIcons) {
        saveAppIcons(argv[2]);
    } else {
        drawPictures(argv[1]);
    }
    return EXIT_SUCCESS;
}
