// Tokenizes every example with the grammar and checks it against the compiler's
// own lexer: the same keywords, strings and numbers in the same order, so that
// nothing in a comment or a string is coloured as code and nothing is missed.
// Usage: node test/grammar_test.mjs ORVANE [SCRIPT.ovc ...] (default: the examples and
// test/tricky.ovc).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const oniguruma = require("vscode-oniguruma");
const textmate = require("vscode-textmate");

const here = dirname(fileURLToPath(import.meta.url));
const grammarFile = join(here, "..", "orvane.tmLanguage.json");
const [orvane, ...named] = process.argv.slice(2);
assert.ok(orvane, "usage: grammar_test.mjs ORVANE [SCRIPT.ovc ...]");
const examples = join(here, "..", "..", "..", "examples");
const scripts = named.length > 0 ? named.map((name) => resolve(name))
  : [...readdirSync(examples).filter((name) => name.endsWith(".ovc")).map((name) => join(examples, name)),
    join(here, "tricky.ovc")];

// The token codes of the compiler's lexer that carry a word or a literal.
const kKeywordCodes = new Map([
  [65538, "null"], [65542, "and"], [65543, "or"], [65548, "var"], [65549, "function"], [65550, "return"],
  [65551, "if"], [65552, "else"], [65553, "elseif"], [65554, "end"], [65555, "while"], [65556, "for"],
  [65557, "in"]]);
const kNumber = 65539, kString = 65540, kBool = 65541, kIdentifier = 65558, kEnd = 0;

// The words, strings and numbers of a token file written by CompileLex, in order.
function lexerItems(tokenFile) {
  const bytes = readFileSync(tokenFile);
  assert.equal(bytes.readUInt16LE(0), 0x04d2, "token file mark");
  const items = [];
  for (let at = 2; at < bytes.length;) {
    const code = bytes.readInt32LE(at);
    at += 4;
    if (code === kEnd) break;
    if (code === kNumber || code === kBool || code === 65538) {
      if (code === kNumber) items.push(`number ${bytes.readDoubleLE(at + 8)}`);
      if (code === kBool) items.push(`word ${bytes[at + 8] ? "true" : "false"}`);
      if (code === 65538) items.push("word null");
      at += 16;
    } else if (code === kString || code === kIdentifier) {
      const length = bytes.readUInt32LE(at);
      const text = bytes.toString("utf16le", at + 4, at + 4 + (length - 1) * 2);
      at += 4 + length * 2;
      if (code === kString) items.push(`string ${text}`);
    } else if (kKeywordCodes.has(code)) {
      items.push(`word ${kKeywordCodes.get(code)}`);
    }
  }
  return items;
}

const kWordScopes = ["keyword.control.orvane", "storage.type.var.orvane", "storage.type.function.orvane",
  "keyword.operator.logical.orvane", "constant.language.boolean.orvane", "constant.language.null.orvane"];

// The same items as the grammar sees them; a string's text runs over its lines.
function grammarItems(grammar, text) {
  const items = [];
  let stack = textmate.INITIAL;
  let open = null;  // the text of a string not closed yet
  for (const line of text.split(/\r\n|\r|\n/)) {
    const result = grammar.tokenizeLine(line, stack);
    for (const token of result.tokens) {
      const piece = line.substring(token.startIndex, token.endIndex);
      const scopes = token.scopes;
      const inString = scopes.some((scope) => scope.startsWith("string.quoted."));
      const punctuation = scopes.some((scope) => scope.startsWith("punctuation.definition.string."));
      if (inString && punctuation) {
        if (open === null) {
          open = "";
        } else {
          items.push(`string ${open}`);
          open = null;
        }
      } else if (inString) {
        open += piece;
      } else if (scopes.some((scope) => kWordScopes.includes(scope))) {
        items.push(`word ${piece}`);
      } else if (scopes.includes("constant.numeric.decimal.orvane")) {
        items.push(`number ${Number(piece)}`);
      }
    }
    if (open !== null) open += "\n";
    stack = result.ruleStack;
  }
  const after = grammar.tokenizeLine("", stack).tokens;
  assert.deepEqual(after.map((token) => token.scopes), [["source.orvane"]], "a string or comment is left open");
  return items;
}

const wasm = readFileSync(require.resolve("vscode-oniguruma/release/onig.wasm"));
await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
const registry = new textmate.Registry({
  onigLib: Promise.resolve({
    createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
    createOnigString: (text) => new oniguruma.OnigString(text),
  }),
  loadGrammar: async () => textmate.parseRawGrammar(readFileSync(grammarFile, "utf8"), grammarFile),
});
const grammar = await registry.loadGrammar("source.orvane");

const scratch = mkdtempSync(join(tmpdir(), "orv-grammar-"));
try {
  let failures = 0;
  for (const [index, script] of scripts.entries()) {
    const tokenFile = join(scratch, `${index}.tok`);
    const driver = join(scratch, "lex.ovc");
    writeFileSync(driver, `CompileLex("${script}", "${tokenFile}")\n`);
    // A compile error would end the token file early; the headless error box prints it.
    const shown = execFileSync(orvane, ["--headless", driver], { encoding: "utf8" });
    assert.equal(shown, "", `${script} does not compile`);
    const text = readFileSync(script, "utf8").replace(/^\uFEFF/, "");
    try {
      assert.deepEqual(grammarItems(grammar, text), lexerItems(tokenFile), script);
      console.log(`ok ${script}`);
    } catch (error) {
      failures += 1;
      console.log(`not ok ${script}\n${error.message}`);
    }
  }
  process.exitCode = failures === 0 && scripts.length > 0 ? 0 : 1;
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
