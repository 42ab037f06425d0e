/*
 * Holds the single definitions of the turn and board offset.
 */
#include "app/shared.h"

PlayerColor currentPlayer = RED;
int boardLeft = 0;
