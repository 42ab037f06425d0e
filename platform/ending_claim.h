#pragma once

// However the game ends early, one line on stderr says why: the first to get
// here, of the game's thread, Allegro's input thread and the signals'
// watcher, goes on to say it and end the game; any later caller waits here
// to be ended with it. On X the first holds SIGPIPE back: a stderr that is a
// pipe nobody reads fails the line, but the game still ends as it means to.
void claimEnding();
