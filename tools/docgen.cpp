// docgen: writes what the documentation and the shell completions say about the registry and the palette, so that
// they come from the program itself and never drift from it.
//   docgen languages                      docs/languages.md: every definition with its -lang names and file patterns
//   docgen words                          every name and alias a user can give -lang (lower-cased), one a line
//   docgen palette                        the Markdown table of token types by colour, with swatches from palette/
//   docgen swatches DIR                   one small SVG per palette colour, DIR/RRGGBB.svg
//   docgen completion SHELL TEMPLATE OUT  the completion script for SHELL (bash, zsh or fish): TEMPLATE with
//                                         @LANGUAGES@ replaced by the words, quoted for that shell (for fish,
//                                         each followed by the name of the language it selects)
// scripts/docs.sh writes the documents; the build writes the completion scripts; tests/docs checks both.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "highlight/palette.h"
#include "lexers/registry.h"
#include "lexers/token_type.h"

namespace {

using namespace tablira;

int usage() {
  std::fputs("usage: docgen languages | words | palette | swatches DIR | completion bash|zsh|fish TEMPLATE OUT\n",
             stderr);
  return 2;
}

// The names a definition answers to on the command line: its name and aliases, lower-cased, without repeats.
std::vector<std::string> langNames(const Config& c) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& s) {
    std::string lower = toLower(s);
    if (!lower.empty() && std::find(out.begin(), out.end(), lower) == out.end()) out.push_back(std::move(lower));
  };
  add(c.Name);
  for (const std::string& a : c.Aliases) add(a);
  return out;
}

// Every -lang word of the registry, sorted, without repeats.
std::vector<std::string> allWords() {
  std::set<std::string> words;
  for (const LexerPtr& lexer : globalRegistry().lexers()) {
    for (std::string& w : langNames(lexer->config())) words.insert(std::move(w));
  }
  return {words.begin(), words.end()};
}

// A Markdown code span that survives inside a table cell.
std::string code(std::string_view s) {
  std::string escaped;
  for (char ch : s) {
    if (ch == '|') escaped += '\\';
    escaped += ch;
  }
  const std::string fence = s.find('`') == std::string_view::npos ? "`" : "`` ";
  const std::string close = fence == "`" ? "`" : " ``";
  return fence + escaped + close;
}

std::string codeList(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : " ") + code(s);
  return out;
}

int languages() {
  std::vector<const Config*> configs;
  for (const LexerPtr& lexer : globalRegistry().lexers()) configs.push_back(&lexer->config());
  std::stable_sort(configs.begin(), configs.end(),
                   [](const Config* a, const Config* b) { return toLower(a->Name) < toLower(b->Name); });
  std::cout << "# Supported languages\n\n"
               "<!-- Generated from the registry by `bash scripts/docs.sh`; do not edit. -->\n\n"
               "tablira colours "
            << configs.size()
            << " languages. `-lang` takes any name of the second column, in any letter case, or a file name or\n"
               "extension that a pattern of the third column matches (`-lang main.rs`, `-lang rs`). With `-file`, "
               "the language\n"
               "is the file's extension (`-file src/app.py` gives `py`), looked up the same way; a file without "
               "an extension,\n"
               "or a language that nothing here matches, is drawn as plain text.\n\n"
               "Patterns in brackets are secondary: they count only when no other pattern of any language "
               "matches.\n\n"
               "| language | names for `-lang` | file patterns |\n"
               "|---|---|---|\n";
  for (const Config* c : configs) {
    std::string patterns = codeList(c->Filenames);
    if (!c->AliasFilenames.empty()) {
      patterns += (patterns.empty() ? "(" : " (") + codeList(c->AliasFilenames) + ")";
    }
    std::string name = c->Name;
    if (name.find('|') != std::string::npos) name = code(name);
    std::cout << "| " << name << " | " << codeList(langNames(*c)) << " | " << patterns << " |\n";
  }
  return 0;
}

std::string hexOf(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", c.R, c.G, c.B);
  return buf;
}

// Token types by colour, in the order of their first code.
std::vector<std::pair<std::string, std::vector<std::int64_t>>> colourGroups() {
  std::vector<std::pair<std::string, std::vector<std::int64_t>>> groups;
  for (std::int64_t t = -20; t < 10000; ++t) {
    if (tokenTypeName(static_cast<TokenType>(t)).empty()) continue;
    const std::string hex = hexOf(tokenColor(t));
    auto it = std::find_if(groups.begin(), groups.end(), [&hex](const auto& g) { return g.first == hex; });
    if (it == groups.end()) {
      groups.push_back({hex, {}});
      it = groups.end() - 1;
    }
    it->second.push_back(t);
  }
  // The default text colour, which also takes the special types, goes last.
  std::stable_partition(groups.begin(), groups.end(), [](const auto& g) { return g.second.front() >= 1000; });
  return groups;
}

int palette() {
  static const std::map<std::int64_t, std::string> groupNames = {
      {1, "keywords"},
      {2, "names"},
      {3, "literals"},
      {4, "operators"},
      {5, "punctuation"},
      {6, "comments"},
      {7, "generic (diffs, prompts, output)"},
      {8, "text"},
      {0, "special types"},
  };
  std::cout << "| colour | token groups | token types |\n|---|---|---|\n";
  for (const auto& [hex, types] : colourGroups()) {
    std::vector<std::int64_t> seenGroups;
    std::string groupText, typeText;
    for (std::int64_t t : types) {
      const std::int64_t group = t / 1000;
      if (std::find(seenGroups.begin(), seenGroups.end(), group) == seenGroups.end()) {
        seenGroups.push_back(group);
        const std::string range = group == 0 ? "codes -14 to 0" : std::to_string(group) + "xxx";
        groupText += (groupText.empty() ? "" : ", ") + groupNames.at(group) + " (" + range + ")";
      }
      typeText += (typeText.empty() ? "" : " ") + code(tokenTypeName(static_cast<TokenType>(t)));
    }
    std::cout << "| ![#" << hex << "](palette/" << hex << ".svg) `#" << hex << "` | " << groupText << " | " << typeText
              << " |\n";
  }
  return 0;
}

int swatches(const std::string& dir) {
  for (const auto& group : colourGroups()) {
    const std::string& hex = group.first;
    std::ofstream out(dir + "/" + hex + ".svg", std::ios::binary);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"16\">"
        << "<rect width=\"48\" height=\"16\" rx=\"3\" fill=\"#161b22\"/>"
        << "<rect x=\"3\" y=\"3\" width=\"42\" height=\"10\" rx=\"2\" fill=\"#" << hex << "\"/></svg>\n";
    if (!out) {
      std::cerr << "docgen: cannot write " << dir << "/" << hex << ".svg\n";
      return 1;
    }
  }
  return 0;
}

// A word in single quotes: bash and zsh close the quotes around an apostrophe, fish escapes it.
std::string quote(std::string_view shell, std::string_view word) {
  std::string out = "'";
  for (char ch : word) {
    if (ch == '\'') {
      out += shell == "fish" ? "\\'" : "'\\''";
    } else if (ch == '\\' && shell == "fish") {
      out += "\\\\";
    } else {
      out += ch;
    }
  }
  return out + "'";
}

int completion(std::string_view shell, const std::string& templatePath, const std::string& outPath) {
  if (shell != "bash" && shell != "zsh" && shell != "fish") return usage();
  std::ifstream in(templatePath, std::ios::binary);
  if (!in) {
    std::cerr << "docgen: cannot read " << templatePath << '\n';
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string script = text.str();

  // Lines of at most about 100 columns; fish needs a backslash to carry a command onto the next line.
  const std::string wrap = shell == "fish" ? " \\\n    " : "\n  ";
  std::string words;
  std::size_t column = 0;
  for (const std::string& w : allWords()) {
    // fish shows a description beside each candidate: the name of the language the word selects.
    std::string q = quote(shell, w);
    if (shell == "fish") {
      const Lexer* selected = globalRegistry().get(w);
      q += " " + quote(shell, selected ? selected->config().Name : w);
    }
    if (!words.empty()) {
      if (column + 1 + q.size() > 100) {
        words += wrap;
        column = 4;
      } else {
        words += ' ';
        ++column;
      }
    }
    words += q;
    column += q.size();
  }
  const std::string placeholder = "@LANGUAGES@";
  const std::size_t at = script.find(placeholder);
  if (at == std::string::npos) {
    std::cerr << "docgen: " << templatePath << " has no " << placeholder << '\n';
    return 1;
  }
  script.replace(at, placeholder.size(), words);
  std::ofstream out(outPath, std::ios::binary);
  out << script;
  if (!out) {
    std::cerr << "docgen: cannot write " << outPath << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "languages") return languages();
  if (args.size() == 1 && args[0] == "palette") return palette();
  if (args.size() == 1 && args[0] == "words") {
    for (const std::string& w : allWords()) std::cout << w << '\n';
    return 0;
  }
  if (args.size() == 2 && args[0] == "swatches") return swatches(args[1]);
  if (args.size() == 4 && args[0] == "completion") return completion(args[1], args[2], args[3]);
  return usage();
}
