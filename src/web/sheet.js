// The page's sheet maker: the 「プリントを作る」 control, and the link #sheet=level3&count=20&seed=7
// that reproduces a sheet. The tutor's own code writes the sheet (the module's ichijiSheet,
// the same HTML as `ichiji --sheet`); this script only asks for it and prints it.
'use strict';
(() => {
  // The tutor's own limits and level names, from its module (see make_page.cmake).
  const shared = ichijiConstants;
  const kMaxSeed = shared.maxSeed;
  // A module of its own, made on first use: the sheet needs none of the session's state.
  let module = null;
  const loadModule = () => (module = module || createIchiji({}));

  const randomSeed = () => Math.floor(Math.random() * (kMaxSeed + 1));

  // The sheet's HTML for valid options; null for options out of range.
  async function sheetHtml({level, count, seed, print}) {
    const m = await loadModule();
    const p = m.ccall('ichijiSheet', 'number', ['number', 'number', 'number', 'number'],
        [level, count, seed, kPrints.indexOf(print)]);
    if (p === 0) return null;
    const html = m.UTF8ToString(p);
    m._free(p);
    return html;
  }

  // The prints in the module's order, each by the name its link gives it (the students'
  // pages have none: no link leads from them to the answers).
  const kPrints = ['problems', 'answers', 'solutions', 'all'];
  // "level3&count=20&seed=7" (and "&answers", "&solutions" or "&all"), as the link and the
  // sheet's footer write it.
  function parseSpec(text) {
    const choice = {level: shared.defaultLevel, count: shared.defaultCount, seed: null,
      print: 'problems'};
    const ranges = {
      'level': ['level', shared.minLevel, shared.maxLevel],
      'count=': ['count', shared.minCount, shared.maxCount],
      'seed=': ['seed', 0, kMaxSeed],
    };
    for (const part of text.split('&')) {
      if (kPrints.includes(part) && part !== 'problems') {
        choice.print = part;
        continue;
      }
      const m = /^(level|count=|seed=)([0-9]+)$/.exec(part);
      if (!m) return null;
      const [key, min, max] = ranges[m[1]];
      if (m[2].length > String(max).length) return null;
      choice[key] = Number(m[2]);
      // A level out of range refuses the link where it stands; the count and the seed are
      // checked once the link is read.
      if (key === 'level' && (choice.level < min || choice.level > max)) return null;
    }
    if (choice.count < shared.minCount || choice.count > shared.maxCount) return null;
    if (choice.seed !== null && choice.seed > kMaxSeed) return null;
    return choice;
  }
  const specText = (s) => `level${s.level}&count=${s.count}&seed=${s.seed}` +
      (s.print === 'problems' ? '' : '&' + s.print);

  const style = document.createElement('style');
  style.textContent = `
#sheet-maker form { display: flex; flex-wrap: wrap; gap: 0.25rem 0.6rem; align-items: center; }
#sheet-maker select, #sheet-maker input { min-height: 2.75rem; box-sizing: border-box; font: inherit; }
#sheet-maker input[type=number] { width: 7em; }
#sheet-maker input[type=checkbox] { min-width: 2.75rem; }
#sheet-frame { position: fixed; width: 0; height: 0; border: 0; left: 0; top: 0; }
#sheet-frame.shown { width: 100%; height: 100%; background: #fff; z-index: 10; }
@media print { #sheet-maker, #sheet-open { display: none !important; } }`;
  document.head.append(style);

  // A button in the page's toolbar opens the panel of choices.
  const open = document.createElement('button');
  open.id = 'sheet-open';
  open.type = 'button';
  open.textContent = 'プリントを作る';
  const maker = document.createElement('div');
  maker.id = 'sheet-maker';
  maker.className = 'panel';
  maker.hidden = true;
  maker.innerHTML = `<form>
<label>レベル <select name="level"></select></label>
<label>問題の数 <input name="count" type="number" min="${shared.minCount}" max="${shared.maxCount}" value="${shared.defaultCount}" required></label>
<label>シード <input name="seed" type="number" min="0" max="${kMaxSeed}" placeholder="おまかせ"></label>
<label>印刷するもの <select name="print">
<option value="problems" selected>問題（生徒用）</option>
<option value="answers">答え</option>
<option value="solutions">解き方</option>
<option value="all">すべて</option>
</select></label>
<button type="submit">印刷する</button>
<button type="button" name="close">閉じる</button>
<output name="status"></output>
</form>`;
  const form = maker.querySelector('form');
  for (const [i, name] of shared.levels.entries()) {
    const n = shared.minLevel + i;
    const chosen = n === shared.defaultLevel;
    form.level.add(new Option(`${n}: ${name}`, String(n), chosen, chosen));
  }
  const toolbar = document.getElementById('toolbar');
  if (toolbar) {
    toolbar.append(open);
    toolbar.after(maker);
  } else {
    document.body.prepend(open, maker);
  }
  open.addEventListener('click', () => {
    maker.hidden = !maker.hidden;
    if (!maker.hidden) form.level.focus();
  });
  form.close.addEventListener('click', () => { maker.hidden = true; });

  // Writes the sheet into a frame of its own and opens the print dialogue for it; `shown`
  // keeps the frame over the page (for the link).
  async function makeSheet(choice, shown) {
    if (choice.seed === null) choice.seed = randomSeed();
    const html = await sheetHtml(choice);
    if (html === null) {
      form.status.value = '条件が正しくありません';
      return;
    }
    let frame = document.getElementById('sheet-frame');
    if (!frame) {
      frame = document.createElement('iframe');
      frame.id = 'sheet-frame';
      frame.title = 'プリント';
      document.body.append(frame);
    }
    frame.classList.toggle('shown', shown);
    frame.onload = () => {
      window.dispatchEvent(new CustomEvent('ichiji-sheet', {detail: specText(choice)}));
      frame.contentWindow.print();
    };
    frame.srcdoc = html;
    form.status.value = `シード ${choice.seed}`;
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const seed = form.seed.value === '' ? null : Number(form.seed.value);
    makeSheet({level: Number(form.level.value), count: Number(form.count.value), seed,
      print: form.elements.print.value}, false);
  });

  if (location.hash.startsWith('#sheet=')) {
    const choice = parseSpec(location.hash.slice('#sheet='.length));
    if (choice) {
      makeSheet(choice, true);
    } else {
      maker.hidden = false;
      form.status.value = 'リンクの条件が正しくありません';
    }
  }
})();
