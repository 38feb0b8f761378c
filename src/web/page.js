// The page's script: hands the typed lines to the tutor and draws the rows it writes.
// What a row says and which column each character takes come from the tutor's console;
// this script puts each character in a box of its own (see rowElement), draws a fraction's
// bar and a minus as lines, reads each row of terms aloud as one line, fits the text to the
// window, keeps the session in the browser's storage and shows one solution step by step.
// In 練習 the same console runs the tutor's practice mode: the student types each line of
// working and the tutor checks it.
'use strict';
(() => {
  const byId = (id) => document.getElementById(id);
  const screen = byId('screen');
  const field = byId('line');
  const restart = byId('restart');
  const encoder = new TextEncoder();

  // The tutor's own limits and texts, from its module (see make_page.cmake).
  const shared = ichijiConstants;
  const kLineHeight = 1.3;     // rows, in em (as in the style)
  const kColumns = shared.columns;
  const kFitRows = 28;         // rows of a solution that a landscape window shows whole
  const kMinFontPx = 14;
  const kScaleStep = 1.15;     // A− and A+

  // The browser's storage, where it lets the page have one.
  const storage = (() => {
    try {
      const s = window.localStorage;
      s.getItem('ichiji');
      return s;
    } catch {
      return null;
    }
  })();
  const load = (key, fallback) => {
    try {
      const value = JSON.parse(storage?.getItem(key) ?? 'null');
      return value ?? fallback;
    } catch {
      return fallback;
    }
  };
  const save = (key, value) => {
    try {
      storage?.setItem(key, JSON.stringify(value));
    } catch {
      // full or refused: the page works on without keeping it
    }
  };
  const kSessionsKey = 'ichiji-sessions';  // each session's mode and the lines sent
  const kScaleKey = 'ichiji-scale';        // the size chosen with A− and A+
  const kModeKey = 'ichiji-mode';          // 解説 ('explain') or 練習 ('practice')
  const kLevelKey = 'ichiji-level';        // the level of the problems "?" gives
  const kLcmKey = 'ichiji-lcm';            // 最小公倍数で分母をはらう: true or false
  const kLastKey = 'ichiji-last-line';     // when the last line kept was typed, in ms
  const kStepPrompt = shared.stepPrompt;

  const queue = [];    // lines sent that the tutor has not read yet
  let wake = null;     // ends the tutor's wait for a line
  let prompt = null;   // the prompt row, drawn while its line is typed
  let running = true;  // from the start: lines sent while the module loads wait for it
  const sent = [];     // the lines sent in this session, for Up and Down
  let recall = 0;      // the sent line in the field; sent.length for a new one
  let draft = '';      // what was typed before Up was first pressed
  let taken = null;    // the line the tutor took last, for the group its rows start
  let pending = [];    // rows written since the last prompt, drawn at the next one
  // The sessions on the screen, as kept in storage: {mode, lines, ended, quiet}, in 解説
  // whether it clears denominators by their least common multiple (lcm), and in practice
  // the seed of its problems and each problem given.
  let sessions = [];
  let replaying = false;
  let afresh = false;  // the session ends for a new screen, not for a session below
  let ending = false;  // the running session's input ends once its lines are read
  let finished = null;  // settles when the running session ends
  let kept = [];        // the problems a replayed session was given, for its "?" again
  let atStep = false;   // the prompt is practice's for a line of working
  // In practice, the equation offered at its prompt (the line typed, or the problem "?"
  // gave) and the last one the tutor took, whose line of working it then asked for.
  let offered = null;
  let practised = null;
  let mode = load(kModeKey, 'explain') === 'practice' ? 'practice' : 'explain';
  let leastMultiple = load(kLcmKey, false) === true;
  let level = Math.min(shared.maxLevel, Math.max(shared.minLevel,
      Math.trunc(Number(load(kLevelKey, shared.defaultLevel))) || shared.defaultLevel));

  // How wide the screen's font draws each character, in em, measured once per character
  // at 100px in a probe outside the screen.
  const advances = new Map();
  function measure(glyphs) {
    const probe = document.createElement('div');
    probe.className = 'probe';
    probe.textContent = glyphs.join('');
    document.body.append(probe);
    const size = parseFloat(getComputedStyle(probe).fontSize);
    const range = document.createRange();
    let offset = 0;
    for (const glyph of glyphs) {
      range.setStart(probe.firstChild, offset);
      range.setEnd(probe.firstChild, offset + glyph.length);
      offset += glyph.length;
      advances.set(glyph, range.getBoundingClientRect().width / size);
    }
    probe.remove();
  }

  // A cell is as wide as the font's printable ASCII characters when they all have one
  // advance; then every character whose advance is exactly that of its one or two cells
  // may share a box with its neighbours of the same colour, as many cells wide as they
  // take. Any other character has a box of its own, where it is drawn centred.
  // Lines (a bar, a minus) go at the height of the middle of the font's "+", and the
  // line under a change just under the baseline.
  let cell = 0;
  function measureCell() {
    const ascii = [];
    for (let code = 0x20; code < 0x7f; ++code) ascii.push(String.fromCharCode(code));
    measure(ascii);
    const zero = advances.get('0');
    if (zero > 0 && ascii.every((c) => Math.abs(advances.get(c) - zero) < 1e-3 * zero)) {
      cell = zero;
      document.documentElement.style.setProperty('--advance', cell);
    }
    const context = document.createElement('canvas').getContext('2d');
    if (!context) return;
    context.font = `100px ${getComputedStyle(screen).fontFamily}`;
    const plus = context.measureText('+');
    const ascent = plus.fontBoundingBoxAscent;
    const descent = plus.fontBoundingBoxDescent;
    if (!(ascent > 0 && descent >= 0)) return;
    const middle = (plus.actualBoundingBoxAscent - plus.actualBoundingBoxDescent) / 2;
    const baseline = ((kLineHeight * 100 - ascent - descent) / 2 + ascent) / 100;
    const axis = baseline - middle / 100;
    if (axis > 0.2 && axis < 1.1) document.documentElement.style.setProperty('--axis', axis);
    // Underlines go under the baseline.
    if (baseline > 0.5 && baseline < kLineHeight) {
      document.documentElement.style.setProperty('--baseline', baseline);
    }
  }
  const fits = (glyph, wide) => glyph === ' ' ||
      (cell > 0 && Math.abs(advances.get(glyph) - (wide ? 2 : 1) * cell) < 1e-3 * cell);

  // ---- Size: fitted when the page opens and when the window's size in device pixels
  // changes; a zoom (which keeps that size) leaves the text's CSS size alone, and so does
  // a change of the height alone on a touch screen (its keyboard, its browser's bars).
  // Whatever the change, the newest rows come back into view.
  let fittedPx = 0;
  let fittedFor = '';
  let fittedWidth = 0;
  const touchScreen = () => navigator.maxTouchPoints > 0 ||
      matchMedia('(any-pointer: coarse)').matches;
  let scale = Number(load(kScaleKey, 1)) || 1;
  const rootPx = () => parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
  function cellFor(fontPx) {
    const advance = cell || 0.55;
    return Math.ceil(fontPx * advance * 64) / 64;  // whole layout units: no drift
  }
  function applySize() {
    // The system's text size scales the fitted size as it scales every rem.
    const px = Math.max(kMinFontPx, fittedPx * scale) * rootPx() / 16;
    document.documentElement.style.setProperty('--fit-cell', `${cellFor(px)}px`);
  }
  function fit(always) {
    const ratio = window.devicePixelRatio || 1;
    const across = Math.round(innerWidth * ratio);
    const size = `${across}x${Math.round(innerHeight * ratio)}`;
    if (!always && (size === fittedFor || (across === fittedWidth && touchScreen()))) {
      scrollToEnd();
      return;
    }
    fittedFor = size;
    fittedWidth = across;
    const style = getComputedStyle(screen);
    const width = screen.clientWidth - parseFloat(style.paddingLeft) -
        parseFloat(style.paddingRight);
    const height = screen.clientHeight - parseFloat(style.paddingTop) -
        parseFloat(style.paddingBottom);
    let px = width / kColumns / (cell || 0.55);
    if (innerWidth > innerHeight) px = Math.min(px, height / kFitRows / kLineHeight);
    fittedPx = Math.max(kMinFontPx, px);
    applySize();
    scrollToEnd();
  }
  function rescale(by) {
    scale = Math.min(6, Math.max(0.3, scale * by));
    if (fittedPx * scale < kMinFontPx) scale = kMinFontPx / fittedPx;
    save(kScaleKey, scale);
    applySize();
    scrollToEnd();
  }

  // ---- Rows: the cells of a row, parsed; each cell is a tag (1 to 4: 1, plus 2 for a
  // character of two columns, plus 1 for red) followed by the character.
  function parseRow(cells) {
    const glyphs = [];
    const wide = [];
    const red = [];
    const column = [];
    const at = [];  // the glyph's index at each column
    for (let i = 0; i < cells.length;) {
      let end = i + 1;
      while (end < cells.length && cells.charCodeAt(end) > 4) ++end;
      const kind = cells.charCodeAt(i) - 1;
      const k = glyphs.length;
      glyphs.push(cells.slice(i + 1, end));
      wide.push((kind & 2) !== 0);
      red.push((kind & 1) !== 0);
      column.push(at.length);
      at.push(k);
      if (kind & 2) at.push(k);
      i = end;
    }
    return {glyphs, wide, red, column, at, kind: [], used: [], bars: []};
  }
  const glyphAt = (row, c) => (row && c < row.at.length ? row.glyphs[row.at[c]] : ' ');
  const blank = (glyph) => glyph === ' ' || glyph === '';
  const isRule = (row) => row.glyphs.length > 1 && row.glyphs.every((g) => g === '-');

  // A stacked fraction: a run of "-" whose numerator starts over its first cell in the row
  // above and whose denominator ends under its last cell in the row below (the bar as wide
  // as the wider of the two). Any other "-" of a row is a minus, but in a row of dashes and
  // between two "+" (the banner). The numerator's and denominator's cells are marked used.
  function findFractions(rows) {
    for (const [r, row] of rows.entries()) {
      if (row.typed || isRule(row)) continue;
      const above = r > 0 && !isRule(rows[r - 1]) ? rows[r - 1] : null;
      const below = r + 1 < rows.length && !isRule(rows[r + 1]) ? rows[r + 1] : null;
      const dash = (c) => glyphAt(row, c) === '-';
      const run = (other, from) => {
        let end = from;
        while (end < other.at.length && !blank(glyphAt(other, end))) ++end;
        return end - from;
      };
      for (let c = 0; c < row.at.length; ++c) {
        if (!dash(c) || !above || !below || !/[0-9.]/.test(glyphAt(above, c)) ||
            !blank(glyphAt(above, c - 1))) {
          continue;
        }
        const n = run(above, c);
        let width = 0;
        if (!blank(glyphAt(below, c + n - 1)) && blank(glyphAt(below, c + n))) {
          width = n;  // the denominator ends under the numerator's last cell
        } else if (!blank(glyphAt(below, c)) && blank(glyphAt(below, c - 1))) {
          width = Math.max(n, run(below, c));  // it starts under the first and is wider
        }
        let bar = width > 0;
        for (let k = c; k < c + width; ++k) bar = bar && dash(k);
        if (!bar) continue;
        const numCells = [c, c + n];
        let d0 = c + width - 1;
        while (d0 - 1 >= c && !blank(glyphAt(below, d0 - 1))) --d0;
        const denCells = [d0, c + width];
        const text = (other, [from, to]) => {
          let out = '';
          for (let k = from; k < to; ++k) {
            const g = other.at[k];
            if (other.column[g] === k) {
              out += other.glyphs[g];
              other.used[g] = true;
            }
          }
          return out;
        };
        const changed = (other, [from, to]) => {
          for (let k = from; k < to; ++k) if (other.red[other.at[k]]) return true;
          return false;
        };
        const fraction = {
          from: c,
          to: c + width,
          num: text(above, numCells),
          den: text(below, denCells),
          red: changed(above, numCells) || changed(below, denCells) || row.red[row.at[c]],
        };
        row.bars.push(fraction);
        for (let k = c; k < c + width; ++k) row.kind[row.at[k]] = 'f';
        c += width - 1;
      }
      if (isBanner(row)) continue;
      for (const [k, glyph] of row.glyphs.entries()) {
        if (glyph === '-' && !row.kind[k]) row.kind[k] = 'm';
      }
    }
  }
  const isBanner = (row) => row.glyphs[0] === '+' && row.glyphs[1] === '-';

  // The one rule for how far a fraction's bar reaches past the end of its digits into the
  // neighbouring cell `c`, in cells: a third into a blank; a sixth into a cell that holds a
  // glyph (")", "*", "x"); but a third of a cell short of a sign drawn across the middle
  // of its cell (a minus, "+", "="; of another bar, a sixth each), so that a bar over one
  // digit is longer than a minus and never runs into a sign.
  const kSignInset = 0.08;  // a minus is drawn from 8% to 92% of its cell, "+" about so
  function barReach(row, c) {
    const glyph = c >= 0 ? glyphAt(row, c) : ' ';
    if (blank(glyph)) return 1 / 3;
    const kind = row.kind[row.at[c]];
    if (kind === 'f') return -1 / 6;
    if (kind === 'm' || glyph === '+' || glyph === '=') return -(1 / 3 - kSignInset);
    return 1 / 6;
  }

  function cellBox(element, text, className, cells) {
    const box = document.createElement('span');
    box.className = /^ +$/.test(text) ? className + ' b' : className;
    if (cells > 1 && className[0] === 'n') box.style.setProperty('--n', cells);
    box.textContent = text;
    element.append(box);
    return box;
  }

  // The row's element: runs of characters that fit their cells share a box; a "-" always
  // has one of its own, as a bar or a minus.
  function rowElement(row) {
    const element = document.createElement('div');
    element.className = 'row';
    const {glyphs} = row;
    // One character of one UTF-16 unit can be measured alone; others keep their own box.
    const unknown = [...new Set(glyphs.filter((g) => g.length === 1 && !advances.has(g)))];
    if (cell > 0 && unknown.length > 0) measure(unknown);

    let run = '';  // characters of one colour that share a box, waiting for it
    let runCells = 0;
    let runRed = false;
    for (const [k, glyph] of glyphs.entries()) {
      const wide = row.wide[k];
      const red = row.red[k];
      const kind = row.kind[k];
      const joins = !kind && glyph.length === 1 && fits(glyph, wide);
      if (joins && run !== '' && red === runRed) {
        run += glyph;
        runCells += wide ? 2 : 1;
        continue;
      }
      if (run !== '') cellBox(element, run, runRed ? 'n r' : 'n', runCells);
      run = '';
      if (joins) {
        run = glyph;
        runCells = wide ? 2 : 1;
        runRed = red;
      } else {
        const box = cellBox(element, glyph,
            (wide ? 'w' : 'n') + (red ? ' r' : '') + (kind ? ' ' + kind : ''), 1);
        if (kind === 'f') {
          const c = row.column[k];
          const bar = row.bars.find((b) => c >= b.from && c < b.to);
          if (c === bar.from) box.style.setProperty('--reach-l', barReach(row, c - 1).toFixed(3));
          if (c === bar.to - 1) box.style.setProperty('--reach-r', barReach(row, c + 1).toFixed(3));
        }
      }
    }
    if (run !== '') cellBox(element, run, runRed ? 'n r' : 'n', runCells);
    // Pages of a print break only at an empty row or a row of dashes.
    if (glyphs.every((g) => g === '-')) element.classList.add('gap');
    // An empty row still copies as a line of its own.
    if (glyphs.length === 0) element.append(document.createElement('br'));
    return element;
  }

  // ---- What a screen reader reads: each row of terms as one line, a stacked fraction as
  // "3分の10", the signs and x as words, what a step changed between 変更 and ここまで.
  const kSaid = {
    '-': 'マイナス', '+': 'プラス', '=': 'イコール', '*': 'かける', '/': 'わる',
    '(': 'かっこ', ')': 'かっことじ', 'ｘ': 'エックス', 'x': 'エックス', 'X': 'エックス',
  };
  const kChanged = '変更、';
  const kChangedEnd = '、ここまで、';
  function spokenLine(row, terms) {
    const pieces = [];
    let changed = false;
    const say = (text, red) => {
      if (text === ' ') red = changed;  // a blank is neither
      if (red !== changed) pieces.push(red ? ` ${kChanged}` : kChangedEnd);
      changed = red;
      pieces.push(text);
    };
    let bar = 0;
    for (let k = 0; k < row.glyphs.length; ++k) {
      if (row.used[k]) continue;
      const glyph = row.glyphs[k];
      if (row.kind[k] === 'f') {
        const fraction = row.bars[bar++];
        say(` ${fraction.den}分の${fraction.num} `, fraction.red);
        while (k + 1 < row.glyphs.length && row.kind[k + 1] === 'f' &&
               row.column[k + 1] < fraction.to) {
          ++k;
        }
        continue;
      }
      const word = terms ? kSaid[glyph] : undefined;
      say(word ? ` ${word} ` : glyph, row.red[k]);
    }
    if (changed) pieces.push('、ここまで');
    return pieces.join('')
        // a blank between two wide characters (一 次 方 程 式) is not a pause
        .replace(/([^\x00-\x7f]) (?=[^\x00-\x7f])/g, '$1')
        .replace(/ +/g, ' ').replace(/ ?、 ?/g, '、').trim();
  }

  function saidLines(rows) {
    const lines = [];
    let inSolution = false;
    for (const row of rows) {
      if (isRule(row)) {
        inSolution = !inSolution;
        continue;
      }
      let text = spokenLine(row, inSolution && !row.typed);
      // The banner's frame is drawing only: what stands in it (a name) is read, the frame not.
      if (isBanner(row)) text = text.replace(/^[+-]+|[+-]+$/g, '').trim();
      if (text === '') continue;
      const line = document.createElement('p');
      line.textContent = text;
      lines.push(line);
    }
    return lines;
  }

  const kGroupsPerChunk = 16;
  let chunk = null;  // the chunk the next group goes into
  // The rows since the last prompt, drawn as one group: the typed line's row and what the
  // tutor answered, or the banner.
  function drawPending() {
    if (pending.length === 0) return;
    const rows = pending.map(parseRow);
    // Every error line is a row of its own: said at once, without the prompt after it.
    const errors = rows.map((row) => row.glyphs.join('').trim())
        .filter((text) => text.startsWith('error '));
    if (errors.length > 0) byId('alert').textContent = errors.join('\n');
    const line = taken;
    taken = null;
    if (prompt) {
      prompt.remove();
      prompt = null;
      rows[0].typed = true;
    }
    findFractions(rows);
    const group = document.createElement('div');
    group.className = 'eq';
    const elements = rows.map(rowElement);
    for (const element of elements) element.setAttribute('aria-hidden', 'true');
    if (rows[0].typed) {
      elements[0].classList.add('typed');
      group.dataset.line = line ?? '';
      if (rows.length > 2 && isRule(rows[1])) elements[2].classList.add('echo');
    }
    group.append(...elements);
    const said = document.createElement('div');
    said.className = 'said';
    said.append(...saidLines(rows));
    group.append(said);
    if (chunk && chunk.childElementCount >= kGroupsPerChunk) closeChunk();
    if (!chunk) {
      chunk = document.createElement('div');
      chunk.className = 'chunk';
      screen.append(chunk);
    }
    chunk.append(group);
    pending = [];
  }

  // The groups go into chunks of a few, so that the screen has few children for the
  // browser to lay out as rows are added; a chunk no more written keeps its height out of
  // view without being laid out again.
  function closeChunk() {
    if (!chunk) return;
    chunk.style.containIntrinsicBlockSize = `auto ${chunk.getBoundingClientRect().height}px`;
    chunk.classList.add('old');
    chunk = null;
  }

  function clearScreen() {
    screen.replaceChildren();
    chunk = null;
    sessions = [];
    practised = null;
  }

  // A copy of rows gives their text, a line for each, as the terminal shows them.
  document.addEventListener('copy', (event) => {
    const selection = getSelection();
    if (selection.rangeCount === 0 || selection.isCollapsed || !event.clipboardData) return;
    const range = selection.getRangeAt(0);
    if (!range.intersectsNode(screen)) return;
    const part = range.cloneContents();
    for (const said of part.querySelectorAll('.said')) said.remove();
    const rows = part.querySelectorAll('.row');
    const text = rows.length > 0 ? [...rows].map((row) => row.textContent).join('\n') :
        part.textContent;
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
  });

  function scrollToEnd() {
    screen.scrollTop = screen.scrollHeight;
  }

  function focusField() {
    if (!showing) field.focus({preventScroll: true});
  }

  // The tutor waits at a prompt with nothing more to read: the page is ready for typing.
  function awaitTyping() {
    if (replaying) endReplay();
    scrollToEnd();
    focusField();
    performance.mark('ichiji-prompt');
    window.dispatchEvent(new Event('ichiji-prompt'));
  }

  const hooks = {
    ichijiDrawRow(cells) {
      pending.push(cells);
    },
    ichijiDrawPrompt(cells) {
      drawPending();
      const row = parseRow(cells);
      prompt = rowElement(row);
      const text = row.glyphs.join('');
      const wasAtStep = atStep;
      atStep = text.startsWith(kStepPrompt);
      if (atStep && !wasAtStep && offered !== null) practised = offered;
      offered = null;
      field.setAttribute('aria-label', atStep ? kStepPrompt : shared.equationPrompt);
      prompt.classList.add('prompt');
      prompt.setAttribute('aria-hidden', 'true');
      screen.append(prompt);
      if (queue.length === 0 && !ending) awaitTyping();
    },
    ichijiLineState: () => (queue.length > 0 ? 1 : ending ? 2 : 0),
    ichijiTakeLine: () => {
      taken = queue.shift();
      if (!atStep) offered = taken;
      return encoder.encode(taken);
    },
    ichijiWaitLine: () => new Promise((resolve) => { wake = resolve; }),
    ichijiLevel: () => level,
    ichijiKeptProblem: () => kept.shift() ?? '',
    ichijiProblem(text) {
      offered = text;
      const session = sessions.at(-1);
      if (!session?.problems) return;
      session.problems.push(text);
      save(kSessionsKey, sessions);
    },
  };

  function wakeTutor() {
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }
  // Ends the running session as the end of its input does; resolves once it has ended.
  function endSession() {
    ending = true;
    wakeTutor();
    return finished;
  }

  // A line for the tutor, kept with its session in storage (but the empty line that ends
  // a session for a new screen).
  function sendLine(text, keep = true) {
    if (text !== '' && sent[sent.length - 1] !== text) sent.push(text);
    recall = sent.length;
    draft = '';
    queue.push(text);
    if (keep && sessions.length > 0) {
      sessions[sessions.length - 1].lines.push(text);
      save(kSessionsKey, sessions);
      if (!replaying) save(kLastKey, Date.now());
    }
    wakeTutor();
  }

  function notice(text) {
    closeChunk();
    const row = document.createElement('div');
    row.className = 'row notice';
    row.textContent = text;
    screen.append(row);
  }

  let tutor = null;
  // A session of the tutor in the mode chosen, with `lines` waiting for it from the start;
  // or, for a kept session `from`, that session again, in its mode with its problems.
  function runSession(lines = [], from = null) {
    let done;
    finished = new Promise((resolve) => { done = resolve; });
    return runTutor(lines, from).finally(done);
  }
  async function runTutor(lines, from) {
    running = true;
    // A new session starts afresh, as a new run of the terminal program does.
    sent.length = 0;
    recall = 0;
    draft = '';
    field.placeholder = '';
    const session = {mode: from ? from.mode : mode, lines: [], ended: false};
    if (session.mode === 'practice') {
      session.seed = from ? from.seed : Math.floor(Math.random() * (shared.maxSeed + 1));
      session.problems = [];
    } else {
      session.lcm = from ? from.lcm === true : leastMultiple;
    }
    kept = from?.problems ? [...from.problems] : [];
    showMode(session.mode);
    sessions.push(session);
    save(kSessionsKey, sessions);
    for (const line of lines) sendLine(line);
    if (from?.ended) ending = true;
    try {
      await (session.mode === 'practice' ?
        tutor.ccall('ichijiRunPractice', 'number', ['number', 'number'], [0, session.seed],
            {async: true}) :
        tutor.ccall('ichijiRunSession', 'number', ['number', 'number'],
            [0, session.lcm ? 1 : 0], {async: true}));
      drawPending();
      session.ended = true;
      session.quiet = from ? Boolean(from.quiet) : afresh || ending;
      save(kSessionsKey, sessions);
      if (!session.quiet) {
        notice('セッションが終わりました。Enter キーで新しいセッションを始めます。');
      }
    } catch (error) {
      drawPending();
      notice('エラーのため、セッションが止まりました。ページを読み込み直してください。');
      throw error;
    } finally {
      running = false;
      ending = false;
      atStep = false;
      queue.length = 0;
      prompt = null;
    }
    if (afresh) {
      afresh = false;
      clearScreen();
      runSession();
      return;
    }
    field.placeholder = 'Enter キーで新しいセッション';
    scrollToEnd();
    focusField();
    window.dispatchEvent(new Event('ichiji-ended'));
  }

  // Lines for the tutor: to the running session, or to a new one below an ended one.
  function sendLines(lines) {
    if (lines.length === 0) return;
    if (onYes && byEnter) answer(false);  // what an empty line asked is no longer the case
    if (!running && tutor) {
      runSession(lines);
    } else {
      for (const line of lines) sendLine(line);
    }
  }

  // ---- Asking before a session ends.
  const ask = byId('ask');
  let onYes = null;
  let byEnter = false;  // the question an empty line asks, which Enter again answers
  let onNo = null;
  let firm = false;  // answered by its buttons only (not by typing, Enter or Esc)
  function askFirst(text, yes, no, then, enter = false, otherwise = null, buttonsOnly = false) {
    byEnter = enter;
    onNo = otherwise;
    firm = buttonsOnly;
    byId('ask-text').textContent = text;
    byId('ask-yes').textContent = yes;
    byId('ask-no').textContent = no;
    ask.hidden = false;
    scrollToEnd();  // the screen is shorter by the question: its newest row stays in view
    onYes = then;
  }
  function answer(yes) {
    const then = yes ? onYes : onNo;
    onYes = null;
    onNo = null;
    firm = false;
    ask.hidden = true;
    if (then) then();
    focusField();
  }
  byId('ask-yes').addEventListener('click', () => answer(true));
  byId('ask-no').addEventListener('click', () => answer(false));

  function submit() {
    const text = field.value;
    if (firm) return;  // the line waits in the field for the question's answer
    // An empty line asks first: it ends the session, or in practice, at the prompt for a
    // line of working, gives the problem up (the tutor shows the rest of its solution and
    // the session goes on).
    if (running && text === '') {
      if (onYes && byEnter) {
        answer(true);
      } else if (atStep) {
        askFirst('この問題の解き方を表示しますか？（もう一度 Enter キーでも表示します）',
            '表示する', '続ける', () => sendLine(''), true);
      } else {
        askFirst('セッションを終わりますか？（もう一度 Enter キーでも終わります）', '終わる',
            '続ける', () => sendLine(''), true);
      }
      return;
    }
    if (onYes) answer(false);
    field.value = '';
    if (running) {
      sendLine(text);
    } else if (tutor) {
      runSession(text !== '' ? [text] : []);
    }
  }

  function startAfresh() {
    if (running) {
      afresh = true;
      endSession();
    } else if (tutor) {
      clearScreen();
      runSession();
    }
  }

  // ---- History: Up and Down, or the buttons beside the field.
  function recallEarlier() {
    if (recall === 0) return;
    if (recall === sent.length) draft = field.value;
    field.value = sent[--recall];
  }
  function recallLater() {
    if (recall >= sent.length) return;
    ++recall;
    field.value = recall === sent.length ? draft : sent[recall];
  }

  field.addEventListener('keydown', (event) => {
    // The Enter or arrow that a Japanese input method takes to end or move in its
    // composition is not ours (Safari reports it after compositionend, with keyCode 229).
    if (event.isComposing || event.keyCode === 229) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      submit();
    } else if (event.key === 'ArrowUp' && recall > 0) {
      event.preventDefault();
      recallEarlier();
    } else if (event.key === 'ArrowDown' && recall < sent.length) {
      event.preventDefault();
      recallLater();
    } else if (event.key === 'Escape' && onYes && !firm) {
      answer(false);
    }
  });
  field.addEventListener('input', () => {
    if (onYes && !firm && field.value !== '') answer(false);
  });

  // Several lines pasted at once are answered one after another; blank lines are skipped.
  const lineList = (text) => text.split(/\r\n|\r|\n/).filter((line) => line.trim() !== '');
  field.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (!/[\r\n]/.test(text)) return;
    event.preventDefault();
    const value = field.value;
    const whole = value.slice(0, field.selectionStart) + text + value.slice(field.selectionEnd);
    field.value = '';
    sendLines(lineList(whole));
  });

  // A button that keeps the focus (and a phone's keyboard) in the field.
  function control(id, action) {
    const button = typeof id === 'string' ? byId(id) : id;
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', action);
  }
  control('send', submit);
  control('prev', () => {
    recallEarlier();
    focusField();
  });
  control('next', () => {
    recallLater();
    focusField();
  });
  for (const key of document.querySelectorAll('#keys button')) {
    control(key, () => {
      const start = field.selectionStart ?? field.value.length;
      const end = field.selectionEnd ?? start;
      field.setRangeText(key.dataset.key, start, end, 'end');
      field.dispatchEvent(new Event('input'));
      focusField();
    });
  }
  control('smaller', () => rescale(1 / kScaleStep));
  control('larger', () => rescale(kScaleStep));
  restart.addEventListener('click', () => {
    if (firm) return;
    askFirst('新しいセッションを始めますか？（今の画面は消えます）', '始める', 'やめる',
        startAfresh);
  });

  // A click or tap on the screen gives the focus back to the field (but when it selects
  // text to copy); one on an equation's typed line or echo puts that line in the field.
  screen.addEventListener('click', (event) => {
    const row = event.target.closest?.('.row.typed, .row.echo');
    const group = row?.closest('.eq');
    if (group && group.dataset.line && getSelection().isCollapsed) {
      field.value = group.dataset.line;
      recall = sent.length;
    }
    if (getSelection().isCollapsed) focusField();
  });
  // Keys typed anywhere on the page go into the field (but those that work a button).
  document.addEventListener('keydown', (event) => {
    if (showing || event.target === field || event.ctrlKey || event.metaKey || event.altKey) {
      return;
    }
    const onControl = event.target instanceof HTMLButtonElement ||
        event.target instanceof HTMLInputElement;
    if (onControl && [' ', 'Enter'].includes(event.key)) return;
    if (event.target === byId('link-url')) return;
    if (event.key.length === 1 || event.key === 'Backspace' || event.key === 'Enter') {
      field.focus({preventScroll: true});
      if (event.key === 'Enter') {
        event.preventDefault();
        submit();
      }
    }
  }, true);

  // ---- A link to an equation: #q= and the equation, URL-encoded, solved in 解説; with
  // &practice after it, given in 練習 as the first equation to work.
  const kLinkPrefix = '#q=';
  const kPracticeFlag = 'practice';
  function linked() {
    if (!location.hash.startsWith(kLinkPrefix)) return null;
    const [equation, ...flags] = location.hash.slice(kLinkPrefix.length).split('&');
    try {
      return {line: decodeURIComponent(equation),
        mode: flags.includes(kPracticeFlag) ? 'practice' : 'explain'};
    } catch {
      return null;
    }
  }
  function takeLink() {
    const link = linked();
    if (link === null) return;
    // Taken once: a reload replays it with the kept session instead.
    window.history.replaceState(null, '', location.pathname + location.search);
    openIn(link.mode, lineList(link.line));
  }
  // Lines for a session of `to`: the running one, if it is of that mode and waits for an
  // equation; else a new one below it, as the switch starts one.
  async function openIn(to, lines) {
    if (lines.length === 0) return;
    chooseMode(to);
    if (!running || (sessions.at(-1)?.mode === to && !atStep)) {
      sendLines(lines);
      return;
    }
    await endSession();
    runSession(lines);
  }
  window.addEventListener('hashchange', () => {
    if (tutor && !replaying) takeLink();
  });
  const linkPanel = byId('link');
  // In 解説 the link to the last equation solved; in 練習 to the equation being worked.
  control('share', async () => {
    const practice = (sessions.at(-1)?.mode ?? mode) === 'practice';
    const last = practice ? practised :
      sessions.filter((s) => s.mode === 'explain').flatMap((s) => s.lines)
          .filter((line) => line.trim() !== '').pop() ?? null;
    const url = byId('link-url');
    const state = byId('link-state');
    url.setAttribute('aria-label', practice ? 'この式を練習するリンク' : '最後の式へのリンク');
    linkPanel.hidden = false;
    if (last === null) {
      url.value = '';
      state.textContent = 'まだ式がありません。';
      return;
    }
    // A page opened from a file has no address another device can open: the equation
    // itself is what to pass on.
    const fromFile = location.protocol === 'file:';
    const kFromFile = 'このページはファイルから開いているので、リンクはほかの端末では開けません。';
    if (fromFile) url.setAttribute('aria-label', practice ? '練習している式' : '最後の式');
    const base = location.href.replace(/#.*$/, '');
    url.value = fromFile ? last : base + kLinkPrefix + encodeURIComponent(last) +
        (practice ? '&' + kPracticeFlag : '');
    url.focus();
    url.select();
    state.textContent = fromFile ? kFromFile + '式を選びました。コピーして使えます。' :
      'リンクを選びました。コピーして使えます。';
    try {
      await navigator.clipboard.writeText(url.value);
      state.textContent = fromFile ? kFromFile + '式をコピーしました。' : 'リンクをコピーしました。';
    } catch {
      // the page may not use the clipboard here: the link stays selected for copying
    }
  });
  byId('link-close').addEventListener('click', () => {
    linkPanel.hidden = true;
    focusField();
  });

  // ---- Presentation: one equation's solution at the largest size that fits, its steps
  // shown one at a time.
  const show = byId('show');
  const showRows = byId('show-rows');
  let showing = false;
  let steps = [];
  let shown = 0;
  // The columns a row's boxes take up to its last character but a blank.
  function usedColumns(element) {
    let columns = 0;
    let used = 0;
    for (const box of element.querySelectorAll('span')) {
      columns += box.classList.contains('w') ? 2 : Number(box.style.getPropertyValue('--n') || 1);
      if (!box.classList.contains('b')) used = columns;
    }
    return used;
  }
  // The step of each row of a solution, -1 for none (an empty row, a rule): a fraction's
  // numerator row and denominator row go with its bar's row, a heading's first line (a row
  // that ends before the terms' column) with the row after it.
  const kTermsColumn = shared.termColumn;
  function stepsOf(elements) {
    const empty = (e) => e.textContent.trim() === '' || /^-+$/.test(e.textContent);
    const bar = (e) => e && e.querySelector('.f') !== null;
    const step = [];
    let count = 0;
    for (const [i, element] of elements.entries()) {
      if (empty(element)) {
        step.push(-1);
        continue;
      }
      const previous = elements[i - 1];
      const joins = i > 0 && step[i - 1] >= 0 &&
          (bar(element) || bar(previous) || usedColumns(previous) <= kTermsColumn);
      step.push(joins ? count - 1 : count++);
    }
    return step;
  }
  function present() {
    const groups = [...screen.querySelectorAll('.eq')].filter((g) => g.querySelector('.echo'));
    const group = groups[groups.length - 1];
    if (!group) return;
    const elements = [...group.querySelectorAll('.row')].slice(1).map((e) => e.cloneNode(true));
    const step = stepsOf(elements);
    steps = [];
    for (const [i, element] of elements.entries()) {
      element.classList.remove('typed', 'echo');
      if (step[i] >= 0) (steps[step[i]] ??= []).push(element);
    }
    showRows.replaceChildren(...elements);
    show.hidden = false;
    showing = true;
    fitShow();
    showStep(0);
    show.focus();
    enterFullScreen();
  }
  // The largest cell at which the columns used and all the rows fit above the controls.
  function fitShow() {
    const elements = [...showRows.children];
    const used = Math.max(20, ...elements.map(usedColumns));
    const foot = byId('show-foot').getBoundingClientRect().height;
    const px = Math.min(innerWidth * 0.96 / used / (cell || 0.55),
        (innerHeight - foot) * 0.96 / elements.length / kLineHeight);
    showRows.style.setProperty('--cell', `${cellFor(px)}px`);
    showRows.style.width = `calc(${used} * var(--cell))`;
  }
  // Full screen where the device allows it (asked on the tap or key that opened the
  // presentation); leaving full screen, as by the browser's own Esc, ends the presentation.
  const fullScreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement;
  function enterFullScreen() {
    const root = document.documentElement;
    const ask = root.requestFullscreen ?? root.webkitRequestFullscreen;
    if (!ask || fullScreenElement()) return;
    Promise.resolve(ask.call(root, {navigationUI: 'hide'})).catch(() => {
      // refused (no gesture, a frame without permission): the overlay fills the window
    });
  }
  function leaveFullScreen() {
    const exit = document.exitFullscreen ?? document.webkitExitFullscreen;
    if (exit && fullScreenElement()) {
      Promise.resolve(exit.call(document)).catch(() => {
        // already left
      });
    }
  }
  for (const name of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(name, () => {
      if (showing && !fullScreenElement()) leave();
    });
  }
  window.addEventListener('resize', () => {
    if (showing) fitShow();
  });
  function showStep(to) {
    shown = Math.max(0, Math.min(steps.length - 1, to));
    for (const [s, rows] of steps.entries()) {
      for (const row of rows) row.classList.toggle('later', s > shown);
    }
    byId('show-step').textContent = `${shown + 1} / ${steps.length}`;
  }
  function leave() {
    show.hidden = true;
    showing = false;
    showRows.replaceChildren();
    leaveFullScreen();
    focusField();
  }
  control('present', present);
  // 前へ, 次へ and 終わる; a tap elsewhere goes forward, as a key does.
  for (const [id, action] of [['show-back', () => showStep(shown - 1)],
    ['show-next', () => showStep(shown + 1)], ['show-end', leave]]) {
    byId(id).addEventListener('click', (event) => {
      event.stopPropagation();
      action();
    });
  }
  // A swipe: the finger (or a pen, or the mouse held down) moved sideways more than it
  // moved up or down; to the left shows the next step, to the right the one before.
  const kSwipePx = 40;
  let swipeFrom = null;
  let swiped = false;
  show.addEventListener('pointerdown', (event) => {
    swiped = false;
    swipeFrom = event.target.closest('button') ? null :
      {id: event.pointerId, x: event.clientX, y: event.clientY};
  });
  show.addEventListener('pointercancel', () => { swipeFrom = null; });
  show.addEventListener('pointerup', (event) => {
    if (swipeFrom?.id !== event.pointerId) return;
    const dx = event.clientX - swipeFrom.x;
    const dy = event.clientY - swipeFrom.y;
    swipeFrom = null;
    if (Math.abs(dx) < kSwipePx || Math.abs(dx) < 1.5 * Math.abs(dy)) return;
    swiped = true;  // the click a mouse's drag ends with is not a tap
    showStep(shown + (dx < 0 ? 1 : -1));
  });
  show.addEventListener('click', () => {
    if (!swiped) showStep(shown + 1);
    swiped = false;
  });
  document.addEventListener('keydown', (event) => {
    if (!showing) return;
    // Enter and Space on a focused button press that button.
    if (['Enter', ' '].includes(event.key) && event.target.closest?.('#show button')) return;
    const next = ['ArrowRight', ' ', 'PageDown', 'Enter', 'ArrowDown'];
    const back = ['ArrowLeft', 'PageUp', 'Backspace', 'ArrowUp'];
    if (next.includes(event.key)) {
      showStep(shown + 1);
    } else if (back.includes(event.key)) {
      showStep(shown - 1);
    } else if (event.key === 'Escape') {
      leave();
    } else {
      return;
    }
    event.preventDefault();
    event.stopImmediatePropagation();
  }, true);

  // ---- Installable and offline where the browser allows it (https, localhost).
  function offerInstall() {
    if (!window.isSecureContext || !/^https?:$/.test(location.protocol) ||
        !('serviceWorker' in navigator)) {
      return;
    }
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    navigator.serviceWorker.register('sw.js').catch(() => {
      // no worker: the page works as from any server
    });
  }

  // ---- 解説 and 練習: a switch ends the running session and starts one in the other mode
  // below it; "?" in practice gives a problem of the level chosen beside the switch.
  const levelChoice = byId('level');
  for (const [i, name] of shared.levels.entries()) {
    const n = shared.minLevel + i;
    levelChoice.add(new Option(`${n}: ${name}`, String(n), false, n === level));
  }
  levelChoice.addEventListener('change', () => {
    level = Number(levelChoice.value);
    save(kLevelKey, level);
    focusField();
  });
  function showMode(shown) {
    byId('mode-explain').setAttribute('aria-pressed', String(shown === 'explain'));
    byId('mode-practice').setAttribute('aria-pressed', String(shown === 'practice'));
    levelChoice.hidden = shown !== 'practice';
    // Practice's hints always clear by the least common multiple.
    byId('lcm').hidden = shown !== 'explain';
  }
  function chooseMode(to) {
    mode = to;
    save(kModeKey, mode);
    showMode(mode);
  }
  async function switchMode(to) {
    if (replaying) return;  // the kept sessions come back in their own modes first
    const from = sessions.at(-1)?.mode ?? mode;
    chooseMode(to);
    if (!tutor || (running && from === to)) return;
    if (running) await endSession();
    runSession();
  }
  control('mode-explain', () => switchMode('explain'));
  control('mode-practice', () => switchMode('practice'));
  showMode(mode);

  // ---- 最小公倍数で分母をはらう: kept for the next visit; a running session of 解説 ends
  // and one with the choice starts below it, so that each session's rows hold one rule.
  const lcmSwitch = byId('lcm');
  const showLcm = () => lcmSwitch.setAttribute('aria-pressed', String(leastMultiple));
  control(lcmSwitch, async () => {
    leastMultiple = !leastMultiple;
    save(kLcmKey, leastMultiple);
    showLcm();
    focusField();
    const last = sessions.at(-1);
    if (replaying || !tutor || !running || last?.mode !== 'explain') return;
    await endSession();
    runSession();
  });
  showLcm();

  // ---- Start: the kept sessions again, then a linked equation.
  function endReplay() {
    replaying = false;
    screen.setAttribute('aria-live', 'polite');
    takeLink();
  }
  // A kept session whose last line is older than this, on a page opened afresh (not
  // reloaded), is offered, not shown at once: a shared tablet's next student starts clean.
  const kStaleMs = 10 * 60 * 1000;
  function stale() {
    const at = Number(load(kLastKey, NaN));
    const navigation = performance.getEntriesByType?.('navigation')?.[0];
    return Number.isFinite(at) && Date.now() - at > kStaleMs && navigation?.type !== 'reload';
  }
  // A session of its own, with no kept one before it.
  function begin() {
    replaying = false;
    screen.setAttribute('aria-live', 'polite');
    // A link's mode is the first session's: no session of the other mode before it.
    const link = linked();
    if (link) chooseMode(link.mode);
    runSession();
    takeLink();
  }
  async function replay(old) {
    replaying = true;
    screen.setAttribute('aria-live', 'off');  // what was read before is not read again
    for (const session of old) {
      const done = runSession(session.lines, session);
      if (!session.ended) return;  // the replay ends at its next prompt
      await done;
    }
    endReplay();
  }
  async function start() {
    const stored = load(kSessionsKey, []);
    const lines = (l) => Array.isArray(l) && l.every((line) => typeof line === 'string');
    // A list of lines alone is a session of 解説 that its empty line ended.
    const read = (s) => (lines(s) ? {mode: 'explain', lines: s, ended: s.at(-1) === ''} : s);
    const valid = (s) => s && lines(s.lines) && (s.mode === 'explain' ||
        (s.mode === 'practice' && Number.isSafeInteger(s.seed) && lines(s.problems)));
    const all = Array.isArray(stored) ? stored.map(read) : [];
    // Every session but the last has ended.
    const old = all.every(valid) ? all.filter((s, i) => i === all.length - 1 || s.ended) : [];
    if (old.length === 0) {
      begin();
      return;
    }
    if (!stale()) {
      replay(old);
      return;
    }
    replaying = true;  // the toolbar waits for the answer, as it waits for a replay
    askFirst('前回の続きから始めますか？', '続きから', 'はじめから', () => replay(old), false,
        () => {
          save(kSessionsKey, []);
          storage?.removeItem(kLastKey);
          begin();
        }, true);
  }

  // The module is decoded and compiled while the font is measured.
  const loading = createIchiji(hooks);
  measureCell();
  fit(true);
  window.addEventListener('resize', () => fit(false));
  field.focus();
  offerInstall();
  loading.then((module) => {
    tutor = module;
    start();
  }, (error) => {
    notice('このブラウザでは動きません（WebAssembly が使えません）。');
    throw error;
  });
})();
