// A browser's virtual-scrolling grid on the same captured answers as the students page's
// benchmarks: the first load in a fresh browser, a warm reload, a jump to the middle of the
// list, and the peak resident memory of the page's renderer process. Prints "name: value unit"
// lines, as the other benchmarks do.
// node bench_grid.mjs ANSWERS_FOLDER COUNT...
import { chromium } from 'playwright-core';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [answersFolder, ...counts] = process.argv.slice(2);
const origin = 'http://grid.bench.invalid';
const files = {
  '/': [join(here, 'grid.html'), 'text/html'],
  '/ag-grid-community.min.js':
    [join(here, 'node_modules/ag-grid-community/dist/ag-grid-community.min.js'), 'text/javascript'],
};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// Kilobytes of a /proc status line, in megabytes.
function statusMb(pid, key) {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find(l => l.startsWith(key));
  return line ? parseInt(line.split(/\s+/)[1], 10) / 1024 : 0;
}

// A browser with one page of the grid at the client's window size, every address answered
// from here (the answers from memory, as bytes the network delivered).
async function openGrid(answers) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
  const page = await browser.newPage({ viewport: { width: 1366, height: 820 } });
  await page.route(`${origin}/**`, route => {
    const path = new URL(route.request().url()).pathname;
    if (answers.has(path))
      return route.fulfill({ body: answers.get(path), contentType: 'application/json' });
    const file = files[path];
    if (!file) return route.fulfill({ status: 404 });
    return route.fulfill({ body: readFileSync(file[0]), contentType: file[1] });
  });
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => typeof window.benchLoad === 'function');
  return { browser, page };
}

// The renderer processes' peak resident memory: the largest, the grid's own page.
async function rendererPeakMb(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return Math.max(0, ...processInfo.filter(p => p.type === 'renderer').map(p => {
    try {
      return statusMb(p.id, 'VmHWM:');
    } catch {
      return 0;
    }
  }));
}

{
  const { browser } = await openGrid(new Map());
  const grid = JSON.parse(readFileSync(join(here, 'node_modules/ag-grid-community/package.json')));
  console.log(`# Chromium ${browser.version()}, ag-grid-community ${grid.version}, defaults`);
  await browser.close();
}

for (const count of counts) {
  const k = count / 1000;
  const name = `/students_${count}.json`;
  const answers = new Map([[name, readFileSync(join(answersFolder, `students_${count}.json`))]]);
  const url = `${origin}${name}`;
  const firstLoads = [], firstParses = [], peaks = [];
  for (let i = 0; i < (count >= 50000 ? 3 : 5); ++i) {
    {
      const { browser, page } = await openGrid(answers);
      firstParses.push(await page.evaluate(u => window.benchParse(u), url));
      await browser.close();
    }
    const { browser, page } = await openGrid(answers);
    firstLoads.push(await page.evaluate(u => window.benchLoad(u), url));
    peaks.push(await rendererPeakMb(browser));
    await browser.close();
  }
  const { browser, page } = await openGrid(answers);
  await page.evaluate(u => window.benchLoad(u), url);
  const rounds = count >= 50000 ? 7 : 15;
  const warmLoads = [], warmParses = [], jumps = [];
  for (let i = 0; i < rounds; ++i) {
    warmParses.push(await page.evaluate(u => window.benchParse(u), url));
    warmLoads.push(await page.evaluate(u => window.benchLoad(u), url));
    jumps.push(await page.evaluate(() => window.benchJumpToMiddle()));
  }
  await browser.close();
  const out = (label, value, unit) => console.log(`${label}_${k}k: ${value.toFixed(2)} ${unit}`);
  out('grid_first_load', median(firstLoads), 'ms');
  out('grid_json_parse_first', median(firstParses), 'ms');
  out('grid_warm_load', median(warmLoads), 'ms');
  out('grid_json_parse_warm', median(warmParses), 'ms');
  out('grid_jump_to_middle', median(jumps), 'ms');
  console.log(`grid_renderer_peak_resident_${k}k: ${median(peaks).toFixed(1)} MB`);
}
