// Debian's Chromium, headless, driven by puppeteer-core (which downloads no browser), with a fresh profile and
// without the background traffic a browser makes on its own.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import puppeteer from 'puppeteer-core';

// protocolTimeout: how long one call into the page may take (puppeteer's default is 180 s; 0 waits for ever).
export async function launchChromium({ protocolTimeout } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tablira-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ...(protocolTimeout === undefined ? {} : { protocolTimeout }),
    userDataDir: profile,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}
