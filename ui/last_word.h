#pragma once

// However the game ends early, one line on stderr says why: the first to get
// here, of the game's thread and Allegro's input thread, goes on to say it
// and end the game; any later caller waits here to be ended with it.
void takeLastWord();
