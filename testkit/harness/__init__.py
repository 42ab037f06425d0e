"""The services that the window tests, the browser tests, the benchmarks and
the docs' scripts run the game and the page beside: an X server with or
without a window manager (xserver), a Wine prefix and its wineserver (wine),
Chromium (chromium), WebKit (webkit), Firefox (firefox), a local web server
(webserver), each started, waited for with a deadline and ended here alone;
and the reader of zwockel_replay's lines (replay). services.py starts them
for a command or a test fixture."""
