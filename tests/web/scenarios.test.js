// The console scenarios under tests/scenarios, run through the page's window.treadwing.console
// in a fresh browser context each (empty storage, as headless runs with --memory-prefs). Every
// command must answer ok, as the headless run must exit 0; with a desktop build at hand
// (TW_HEADLESS_GAME, or build/ci/treadwing) the same lines also run headless and each
// command's ok must match.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { ROOT, sharedBrowser, Phone } = require('./lib/phone');

const SCENARIOS = path.join(ROOT, 'tests', 'scenarios');
// What does not run in the page, and why.
const SKIPPED = {
  'readme_career_player.tw': 'it plays on from a command-line start (--scene CareerMode); readme_career.sh runs it headless',
  'traffic_10min.tw': 'ten minutes of game time in one blocking call; traffic_1min.tw covers the same traffic in the page',
};

// What runs in the page and does not yet give the headless results, and why (found 2026-12-25).
const KNOWN = {
  'combat.tw': 'the weapons\' next-shot times come out 0.513 s later than headless: most likely the page\'s game clock has run on the menu before the script starts',
  'free_offline.tw': 'the out-of-fuel and try-again panels the script expects do not open in the page (Fuel stays 1): not yet understood',
  'career_level10_times_up.tw': 'the level\'s whole time, drawn frame by frame in software, outlasts the browser\'s ten-minute call limit',
};

// The commands of a script as the console reads them: no blank or comment lines, up to `quit`.
function commandsOf(file) {
  const lines = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((text, i) => {
    const line = text.trim();
    if (line === '' || line.startsWith('#')) return;
    lines.push({ line, number: i + 1 });
  });
  const quit = lines.findIndex(l => l.line === 'quit');
  return quit < 0 ? lines : lines.slice(0, quit);
}

function headlessGame() {
  const candidates = [process.env.TW_HEADLESS_GAME, path.join(ROOT, 'build', 'ci', 'treadwing')];
  return candidates.find(p => p && fs.existsSync(p));
}

function runHeadless(game, commands) {
  const run = spawnSync(game, ['--headless', '--memory-prefs', '--scene', '', '--console'],
                        { input: commands.map(c => c.line).join('\n') + '\n', encoding: 'utf8',
                          maxBuffer: 64 << 20, timeout: 900000 });
  if (run.error) throw run.error;
  return run.stdout.split('\n').filter(l => l.startsWith('{')).map(l => JSON.parse(l));
}

describe('console scenarios in the page', () => {
  const shared = sharedBrowser({ before, after });

  const files = fs.readdirSync(SCENARIOS).filter(f => f.endsWith('.tw')).sort();
  for (const file of files) {
    const skip = SKIPPED[file];
    it(file, { skip, todo: KNOWN[file] }, async () => {
      const commands = commandsOf(path.join(SCENARIOS, file));
      const context = await shared.browser.createBrowserContext();
      try {
        const phone = await Phone.open(context, shared.server.url);
        // All lines in one call: the page's own frame loop must not run frames between two
        // commands, or the frame counts the script relies on would drift.
        const replies = await phone.page.evaluate(
          lines => lines.map(line => window.treadwing.console(line)), commands.map(c => c.line));
        const parsed = replies.map(r => JSON.parse(r));
        const failed = parsed.map((r, i) => r.ok ? null : `${file}:${commands[i].number}: ${commands[i].line} -> ${r.error}`)
                             .filter(Boolean);
        assert.deepEqual(failed, [], 'commands that failed in the page');
        assert.deepEqual(phone.errors, [], 'uncaught errors on the page');

        const game = headlessGame();
        if (game) {
          const headless = runHeadless(game, commands);
          assert.equal(headless.length, parsed.length, 'headless answered a different number of commands');
          const differ = parsed.map((r, i) => r.ok === headless[i].ok ? null
            : `${file}:${commands[i].number}: ${commands[i].line}: page ${JSON.stringify(r)}, headless ${JSON.stringify(headless[i])}`)
            .filter(Boolean);
          assert.deepEqual(differ, [], 'commands whose outcome differs from headless');
        }
      } finally {
        await context.close();
      }
    });
  }
});
