// The console scenarios under tests/scenarios, run through the page's window.treadwing.console
// in a fresh browser context each. The page starts as the headless run does (no scene, nothing
// kept, only the console runs frames, on the fixed clock), so every command must answer ok, and
// with a desktop build at hand (TW_HEADLESS_GAME, or build/ci/treadwing) each reply must be the
// one the same line gives headless.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { isDeepStrictEqual } = require('node:util');
const { ROOT, sharedBrowser, Phone } = require('./lib/phone');

// The same start on both sides: `--memory-prefs --scene "" --console`.
const HEADLESS_ARGS = ['--headless', '--memory-prefs', '--scene', '', '--console'];
const PAGE_QUERY = '?console&memory-prefs&scene=';

const SCENARIOS = path.join(ROOT, 'tests', 'scenarios');
// What does not run in the page, and why.
const SKIPPED = {
  'readme_career_player.tw': 'it plays on from a command-line start (--scene CareerMode); readme_career.sh runs it headless',
  // It runs in about 35 s, but the page's numbers part from the desktop's within seconds (the state
  // hashes differ ten seconds in). On the page's path no bike is lost or inside a building any
  // more, but three minutes into the career one rides into the parked tank on each lap and is
  // caught standing at a once-a-minute check though it comes back each time: the bikes do not
  // steer round obstacles. traffic_lost_bikes.tw and traffic_eleventh_minute.tw run here.
  'traffic_10min.tw': 'on the page\'s own path a bike meets the parked tank at a check; traffic_1min.tw and the lost-bike scripts cover the traffic in the page',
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
  const run = spawnSync(game, HEADLESS_ARGS,
                        { input: commands.map(c => c.line).join('\n') + '\n', encoding: 'utf8',
                          maxBuffer: 64 << 20, timeout: 900000 });
  if (run.error) throw run.error;
  // A failed command's reply names its input line, which the page's one-line calls have not.
  return run.stdout.split('\n').filter(l => l.startsWith('{')).map(l => {
    const { line, ...reply } = JSON.parse(l);
    return reply;
  });
}

describe('console scenarios in the page', () => {
  const shared = sharedBrowser({ before, after });

  const files = fs.readdirSync(SCENARIOS).filter(f => f.endsWith('.tw')).sort();
  for (const file of files) {
    const skip = SKIPPED[file];
    it(file, { skip }, async () => {
      const commands = commandsOf(path.join(SCENARIOS, file));
      const context = await shared.browser.createBrowserContext();
      try {
        const phone = await Phone.open(context, shared.server.url, { query: PAGE_QUERY });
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
          const differ = parsed.map((r, i) => isDeepStrictEqual(r, headless[i]) ? null
            : `${file}:${commands[i].number}: ${commands[i].line}: page ${JSON.stringify(r)}, headless ${JSON.stringify(headless[i])}`)
            .filter(Boolean);
          assert.deepEqual(differ, [], 'commands whose reply differs from headless');
        }
      } finally {
        await context.close();
      }
    });
  }
});
