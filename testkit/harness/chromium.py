"""Headless Chromium: driven through chromedriver (WebDriver), or showing a
page alone, as a load on the machine."""

import os

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.remote.remote_connection import RemoteConnection

from . import processes
from .wait import PATIENCE


def flags(profile):
    """The browser's command-line flags, its profile in the folder given: no
    network of its own, no first-run pages. Its sandbox needs a user other
    than root."""
    return ["--headless", "--disable-gpu", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--no-first-run",
            "--user-data-dir=" + profile] + (["--no-sandbox"] if os.geteuid() == 0 else [])


def driven(work, extra=(), name="profile"):
    """Chromium with its driver, its profile folder (name) and the driver's
    log (name-driver.log) in the folder work; extra flags go to the browser. A
    browser that cannot start fails here within minutes, not at CTest's
    deadline."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in flags(f"{work}/{name}") + list(extra):
        options.add_argument(flag)
    service = Service("/usr/bin/chromedriver", log_path=f"{work}/{name}-driver.log")
    RemoteConnection.set_timeout(5 * PATIENCE)
    try:
        driver = webdriver.Chrome(service=service, options=options)
    finally:
        RemoteConnection.reset_timeout()
    driver.set_script_timeout(PATIENCE / 2)
    return driver


def showing(work, page):
    """Chromium alone showing the page, in a session of its own; its profile,
    log and temporary files in the folder work, which it may leave behind
    when it is ended."""
    return processes.start(["chromium", *flags(f"{work}/profile"), "file://" + page],
                           f"{work}/chromium.log", env=dict(os.environ, TMPDIR=work))
