#!/usr/bin/env node
// Takes the README's pictures of the browser build, as a phone held sideways sees it (851x393
// CSS pixels): the menu, driving and flying in free roam, the menu in Arabic. Each page starts
// from nothing as the headless console does and runs its frames on the fixed clock, so a picture
// shows the same frame on any machine.
// Usage: node scripts/web_pictures.js [NAME...]   (build first: scripts/web.sh; writes docs/web_NAME.jpg)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, startServer, launchBrowser, Phone, PHONE } = require(path.join(__dirname, '..', 'tests', 'web', 'lib', 'phone'));

const FREE = ['prefs set CareerMode 0', 'load Main', 'frames 30'];
const SHOTS = {
  menu: ['load Splash', 'frames 60'],
  drive: [...FREE, 'press /HUD/DrivingPanel/Gas', 'frames 150'],
  fly: [...FREE, 'set tag:PlayerCar CarPlane.TakeOffSpeed 0', 'call tag:PlayerCar CarPlane.PlaneTakeClick', 'frames 150'],
  menu_arabic: ['prefs set Localize_Language 7', 'prefs set LanguageDefault 100', 'load Splash', 'frames 60'],
  settings: ['load Splash', 'frames 30', 'click /MainMenu/Settings', 'frames 30'],
};

async function take(browser, url, name, lines) {
  const context = await browser.createBrowserContext();
  try {
    const phone = await Phone.open(context, url, { query: '?console&memory-prefs&scene=' });
    for (const line of lines) {
      const reply = await phone.con(line);
      if (!reply.ok) throw new Error(`${name}: ${line}: ${reply.error}`);
    }
    const { width, height } = PHONE.viewport;
    const file = path.join(ROOT, 'docs', `web_${name}.jpg`);
    // One picture pixel per CSS pixel: what the canvas draws on a software rasteriser.
    const picture = await phone.page.screenshot({ type: 'jpeg', quality: 85,
                                                  clip: { x: 0, y: 0, width, height, scale: 1 / PHONE.viewport.deviceScaleFactor } });
    fs.writeFileSync(file, picture);
    console.log(`${path.relative(ROOT, file)}: ${picture.length} bytes`);
  } finally {
    await context.close();
  }
}

(async () => {
  const names = process.argv.slice(2).length ? process.argv.slice(2) : Object.keys(SHOTS);
  const unknown = names.filter(n => !SHOTS[n]);
  if (unknown.length) {
    console.error(`web_pictures.js: no picture called ${unknown.join(', ')} (there are ${Object.keys(SHOTS).join(', ')})`);
    process.exit(2);
  }
  const server = await startServer();
  const { browser, close } = await launchBrowser();
  try {
    for (const name of names) await take(browser, server.url, name, SHOTS[name]);
  } finally {
    await close();
    server.stop();
  }
})().catch(err => {
  console.error(`web_pictures.js: ${err.message}`);
  process.exit(1);
});
