"""Headless Firefox ESR listening for WebDriver BiDi, which the Node test
drives (tests/web/firefox_test.mjs): its driver needs Node, the browser does
not."""

import os
import re

from . import processes
from .wait import Failure, until

# No pages of its first run, no updates or reports, and the settings that
# Firefox itself recommends when it is driven.
PREFERENCES = {
    "app.update.disabledForTesting": "true",
    "browser.shell.checkDefaultBrowser": "false",
    "browser.startup.homepage_override.mstone": '"ignore"',
    "browser.startup.page": "0",
    "datareporting.policy.dataSubmissionEnabled": "false",
    "toolkit.telemetry.reportingpolicy.firstRun": "false",
    "remote.prefs.recommended": "true",
}


def start(folder):
    """Firefox with its profile, its output (firefox.log) and its temporary
    files (a settings bundle, say) in the folder; returns its process and the
    URL of its WebDriver BiDi, once it listens."""
    profile = f"{folder}/firefox-profile"
    os.makedirs(profile)
    with open(f"{profile}/user.js", "w") as prefs:
        prefs.writelines(f'user_pref("{name}", {value});\n' for name, value in PREFERENCES.items())
    log = f"{folder}/firefox.log"
    browser = processes.start(["firefox-esr", "--headless", "--no-remote", "--profile", profile,
                               "--remote-debugging-port=0"], log,
                              env=dict(os.environ, TMPDIR=folder))

    def listening():
        if browser.poll() is not None:
            with open(log) as said:
                raise Failure("Firefox ended at its start: " + said.read().strip())
        with open(log) as said:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", said.read())
        return found and found.group(1)

    try:
        return browser, until("Firefox did not listen for WebDriver BiDi", listening)
    except Failure:
        processes.end(browser.pid, "firefox-esr")
        browser.wait()
        raise
