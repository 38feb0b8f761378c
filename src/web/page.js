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
  let running = false;
  const history = [];  // the lines sent on this page, for Up and Down
  let recall = 0;      // the history line in the field; history.length for a new one
  let draft = '';      // what was typed before Up was first pressed

  // A row from its cells: each cell is a tag (1 to 4: 1 plus 2 for a character of two
  // columns plus 1 for red) followed by the character.
  function rowElement(cells) {
    const row = document.createElement('div');
    row.className = 'row';
    let dashes = 0;
    let count = 0;
    for (let i = 0; i < cells.length;) {
      const kind = cells.charCodeAt(i) - 1;
      let end = i + 1;
      while (end < cells.length && cells.charCodeAt(end) > 4) ++end;
      const cell = document.createElement('span');
      cell.className = kind & 1 ? (kind & 2 ? 'w r' : 'n r') : kind & 2 ? 'w' : 'n';
      cell.textContent = cells.slice(i + 1, end);
      if (cell.textContent === '-') ++dashes;
      ++count;
      row.append(cell);
      i = end;
    }
    // Pages of a print break only at an empty row or a row of dashes.
    if (dashes === count) row.classList.add('gap');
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
    for (const line of whole.split(/\r\n|\r|\n/)) {
      if (line.trim() !== '') sendLine(line);
    }
    if (!running && tutor && queue.length > 0) runSession();
  });

  restart.addEventListener('click', () => {
    if (!running && tutor) runSession();
  });

  field.focus();
  createIchiji(hooks).then((module) => {
    tutor = module;
    runSession();
  });
})();
