// Where everything stands in the 800 x 600 window, and the colours the game
// draws itself rather than taking from a picture. The game, the picture
// generator and the window tests all take these numbers from here.

#pragma once

struct Rgb {
    int r, g, b;
};

constexpr int WINDOW_WIDTH = 800;
constexpr int WINDOW_HEIGHT = 600;
constexpr Rgb BACKGROUND{240, 230, 140};

// The board: 9 x 9 fields of 50 pixels, centred across the window, in a
// frame that stands BOARD_FRAME pixels outside the grid. Tokens are pictures
// of a field's size; a count of four or more is written from its centre.
constexpr int CELL_SIZE = 50;
constexpr int BOARD_CELLS = 9;
constexpr int BOARD_SIZE = BOARD_CELLS * CELL_SIZE;
constexpr int BOARD_LEFT = (WINDOW_WIDTH - BOARD_SIZE) / 2;
constexpr int BOARD_TOP = 30;
constexpr int BOARD_FRAME = 3;
constexpr Rgb FIELD{198, 193, 107};
constexpr Rgb GRID_LINE{17, 25, 3};
constexpr Rgb FIELD_COUNT{0, 0, 0};

// Training, duel and help stand in a row from the left, BUTTON_GAP apart;
// the game takes their widths from their pictures, which are drawn this size.
constexpr int BUTTON_ROW_X = 50;
constexpr int BUTTON_ROW_Y = WINDOW_HEIGHT - 50;
constexpr int BUTTON_GAP = 20;
constexpr int BUTTON_WIDTH = 150;
constexpr int BUTTON_HEIGHT = 40;
constexpr int DOOR_X = 700;
constexpr int DOOR_Y = 450;
constexpr int DOOR_WIDTH = 70;
constexpr int DOOR_HEIGHT = 100;
constexpr int OK_X = 520;
constexpr int OK_Y = 270;
constexpr int OK_WIDTH = 60;
constexpr int OK_HEIGHT = 26;

// The players' figures beside the board, as far from the window's edges;
// a winner is taller than a figure.
constexpr int FIGURE_Y = 100;
constexpr int FIGURE_WIDTH = 110;
constexpr int FIGURE_HEIGHT = 240;
constexpr int WINNER_HEIGHT = 300;
constexpr int LEFT_FIGURE_X = 10;
constexpr int RIGHT_FIGURE_X = WINDOW_WIDTH - LEFT_FIGURE_X - FIGURE_WIDTH;

// Each side's icon with its count of tokens; Blue's count stands 20 pixels
// right of the board, not below its icon, and the number of moves below it.
constexpr int ICON_Y = 30;
constexpr int RED_ICON_X = 20;
constexpr int BLUE_ICON_X = WINDOW_WIDTH - 100;
constexpr int COUNT_Y = 60;
constexpr int RED_COUNT_X = 80;
constexpr int BLUE_COUNT_X = BOARD_LEFT + BOARD_SIZE + 20;
constexpr int MOVES_Y = COUNT_Y + 20;
constexpr Rgb RED_TEXT{255, 0, 0};
constexpr Rgb BLUE_TEXT{0, 0, 255};

// The help box, drawn over the board while open.
constexpr int HELP_LEFT = 135;
constexpr int HELP_TOP = 100;
constexpr int HELP_RIGHT = WINDOW_WIDTH - 135;
constexpr int HELP_BOTTOM = 300;
constexpr int HELP_FRAME_INSET = 2;
constexpr Rgb HELP_BOX{255, 255, 224};
constexpr Rgb HELP_FRAME{0, 255, 255};

// The two lines that refuse a placement, 20 pixels apart, below the board.
constexpr int REFUSAL_X = 20;
constexpr int REFUSAL_Y = 510;

constexpr Rgb TEXT_GREY{50, 50, 50};
