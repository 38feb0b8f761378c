// The page's script: hands the typed lines to the tutor and draws the rows it writes.
// What a row says and which column each character takes come from the tutor's console;
// this script only puts each character in a box of its own (see appendCells).
'use strict';
(() => {
  const screen = document.getElementById('screen');
  const field = document.getElementById('line');
  const restart = document.getElementById('restart');
  const encoder = new TextEncoder();

  const queue = [];    // lines sent that the tutor has not read yet
  let wake = null;     // ends the tutor's wait for a line
  let prompt = null;   // the prompt row, drawn while its line is typed
  let running = true;  // from the start: lines sent while the module loads wait for it
  const history = [];  // the lines sent in this session, for Up and Down
  let recall = 0;      // the history line in the field; history.length for a new one
  let draft = '';      // what was typed before Up was first pressed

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
  }
  const fits = (glyph, wide) => glyph === ' ' ||
      (cell > 0 && Math.abs(advances.get(glyph) - (wide ? 2 : 1) * cell) < 1e-3 * cell);

  function cellBox(row, text, className, cells) {
    const box = document.createElement('span');
    box.className = /^ +$/.test(text) ? className + ' b' : className;
    if (cells > 1 && className[0] === 'n') box.style.setProperty('--n', cells);
    box.textContent = text;
    row.append(box);
  }

  // A row from its cells: each cell is a tag (1 to 4: 1, plus 2 for a character of two
  // columns, plus 1 for red) followed by the character.
  function rowElement(cells) {
    const row = document.createElement('div');
    row.className = 'row';
    const glyphs = [];
    const kinds = [];
    for (let i = 0; i < cells.length;) {
      let end = i + 1;
      while (end < cells.length && cells.charCodeAt(end) > 4) ++end;
      kinds.push(cells.charCodeAt(i) - 1);
      glyphs.push(cells.slice(i + 1, end));
      i = end;
    }
    // One character of one UTF-16 unit can be measured alone; others keep their own box.
    const unknown = [...new Set(glyphs.filter((g) => g.length === 1 && !advances.has(g)))];
    if (cell > 0 && unknown.length > 0) measure(unknown);

    let run = '';  // characters of one colour that share a box, waiting for it
    let runCells = 0;
    let runRed = false;
    for (const [k, glyph] of glyphs.entries()) {
      const wide = (kinds[k] & 2) !== 0;
      const red = (kinds[k] & 1) !== 0;
      const joins = glyph.length === 1 && fits(glyph, wide);
      if (joins && run !== '' && red === runRed) {
        run += glyph;
        runCells += wide ? 2 : 1;
        continue;
      }
      if (run !== '') cellBox(row, run, runRed ? 'n r' : 'n', runCells);
      run = '';
      if (joins) {
        run = glyph;
        runCells = wide ? 2 : 1;
        runRed = red;
      } else {
        cellBox(row, glyph, (wide ? 'w' : 'n') + (red ? ' r' : ''), 1);
      }
    }
    if (run !== '') cellBox(row, run, runRed ? 'n r' : 'n', runCells);
    // Pages of a print break only at an empty row or a row of dashes.
    if (glyphs.every((g) => g === '-')) row.classList.add('gap');
    // An empty row still copies as a line of its own.
    if (glyphs.length === 0) row.append(document.createElement('br'));
    return row;
  }

  function scrollToEnd() {
    window.scrollTo(0, document.documentElement.scrollHeight);
  }

  // The tutor waits at a prompt with nothing more to read: the page is ready for typing.
  function awaitTyping() {
    scrollToEnd();
    field.focus({preventScroll: true});
    performance.mark('ichiji-prompt');
    window.dispatchEvent(new Event('ichiji-prompt'));
  }

  const hooks = {
    ichijiDrawRow(cells) {
      const row = rowElement(cells);
      if (prompt) {
        prompt.replaceWith(row);
        prompt = null;
      } else {
        screen.append(row);
      }
    },
    ichijiDrawPrompt(cells) {
      prompt = rowElement(cells);
      prompt.classList.add('prompt');
      screen.append(prompt);
      if (queue.length === 0) awaitTyping();
    },
    ichijiLineState: () => (queue.length > 0 ? 1 : 0),
    ichijiTakeLine: () => encoder.encode(queue.shift()),
    ichijiWaitLine: () => new Promise((resolve) => { wake = resolve; }),
  };

  function sendLine(text) {
    if (text !== '' && history[history.length - 1] !== text) history.push(text);
    recall = history.length;
    draft = '';
    queue.push(text);
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }

  function notice(text) {
    const row = document.createElement('div');
    row.className = 'row notice';
    row.textContent = text;
    screen.append(row);
  }

  let tutor = null;
  async function runSession() {
    running = true;
    // A new session starts afresh, as a new run of the terminal program does.
    history.length = 0;
    recall = 0;
    draft = '';
    restart.hidden = true;
    field.placeholder = '';
    try {
      await tutor.ccall('ichijiRunSession', 'number', ['number'], [0], {async: true});
      notice('セッションが終わりました。Enter キーか「新しいセッション」のボタンで、新しいセッションを始めます。');
    } catch (error) {
      notice('エラーのため、セッションが止まりました。ページを読み込み直してください。');
      throw error;
    } finally {
      running = false;
      queue.length = 0;
      prompt = null;
    }
    restart.hidden = false;
    field.placeholder = 'Enter キーで新しいセッション';
    scrollToEnd();
    field.focus({preventScroll: true});
    window.dispatchEvent(new Event('ichiji-ended'));
  }

  function submit() {
    const text = field.value;
    field.value = '';
    if (running) {
      sendLine(text);
    } else if (tutor) {
      runSession();
      if (text !== '') sendLine(text);
    }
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
      if (recall === history.length) draft = field.value;
      field.value = history[--recall];
    } else if (event.key === 'ArrowDown' && recall < history.length) {
      event.preventDefault();
      ++recall;
      field.value = recall === history.length ? draft : history[recall];
    }
  });

  // Several lines pasted at once are answered one after another; blank lines are skipped.
  field.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (!/[\r\n]/.test(text)) return;
    event.preventDefault();
    const value = field.value;
    const whole = value.slice(0, field.selectionStart) + text + value.slice(field.selectionEnd);
    field.value = '';
    const lines = whole.split(/\r\n|\r|\n/).filter((line) => line.trim() !== '');
    if (lines.length > 0 && !running && tutor) runSession();
    for (const line of lines) sendLine(line);
  });

  restart.addEventListener('click', () => {
    if (!running && tutor) runSession();
  });

  // The module is decoded and compiled while the font is measured.
  const loading = createIchiji(hooks);
  measureCell();
  field.focus();
  loading.then((module) => {
    tutor = module;
    runSession();
  }, (error) => {
    notice('このブラウザでは動きません（WebAssembly が使えません）。');
    throw error;
  });
})();
