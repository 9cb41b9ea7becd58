'use strict';
// The page's own scripts as the site sends them: their comments and indentation taken out, which makes
// them about a third smaller once compressed; the first screen waits for them. Every token stays as
// written, and a line break between two tokens stays a line break, so automatic semicolons fall where
// they did. Arguments: pairs of a source and the file to write.
//   node strip_comments.js SOURCE TARGET [SOURCE TARGET ...]
// Acorn is the JavaScript parser emscripten itself runs on (Debian's node-acorn).

const fs = require('node:fs');
const acorn = require('acorn');

function stripped(code, name) {
  const tokens = [];
  try {
    // Comments are skipped by the tokenizer; only what lies between tokens is dropped.
    for (const token of acorn.tokenizer(code, { ecmaVersion: 'latest', allowHashBang: true })) tokens.push(token);
  } catch (e) {
    throw new Error(`${name}: ${e.message}`);
  }
  let out = '';
  let at = 0;
  for (const token of tokens) {
    const gap = code.slice(at, token.start);
    // What lies between two tokens is white space and comments: a line break, a space where two words
    // would run together, or nothing.
    if (out) out += /[\n\r\u2028\u2029]/.test(gap) ? '\n' : gap ? ' ' : '';
    out += code.slice(token.start, token.end);
    at = token.end;
  }
  out += '\n';
  // The script must mean what it meant: the same syntax tree, positions aside.
  if (shape(out) !== shape(code)) throw new Error(`${name}: its syntax changed as its comments went`);
  return out;
}

function shape(code) {
  const options = { ecmaVersion: 'latest', allowHashBang: true };
  return JSON.stringify(acorn.parse(code, options), (key, value) => (key === 'start' || key === 'end' ? undefined : value));
}

const args = process.argv.slice(2);
if (args.length === 0 || args.length % 2) {
  console.error('usage: node strip_comments.js SOURCE TARGET [SOURCE TARGET ...]');
  process.exit(2);
}
for (let i = 0; i < args.length; i += 2) {
  const [source, target] = [args[i], args[i + 1]];
  const text = stripped(fs.readFileSync(source, 'utf8'), source);
  // The whole script or none: a page never loads a half-written one.
  fs.writeFileSync(target + '.part', text);
  fs.renameSync(target + '.part', target);
}
