// The WebAssembly module's entry points, which the JavaScript API (web/tablira.mjs) calls: the same run as the
// command line's from the snippet on, with the texts passed in memory and the PNG handed back in memory. Texts are
// (pointer, size) pairs of bytes in the module's memory, allocated with tablira_alloc; every call leaves its
// result in one output buffer that the caller copies out (tablira_output_data and tablira_output_size) before the
// next call.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/paths.h"
#include "base/snippet.h"
#include "base/utf8.h"
#include "cli/options.h"
#include "highlight/lines.h"
#include "lexers/registry.h"
#include "render/face.h"
#include "render/fonts.h"
#include "render/layout.h"
#include "render/renderer.h"

#define TABLIRA_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace tablira {
namespace {

std::string output;
// What the last render left in output: a PNG file, or the card's pixels (red, green, blue, alpha, row by row), and
// the card's size.
int outputKind = 0;  // 0 PNG, 1 pixels
std::int64_t outputWidth = 0, outputHeight = 0;

std::string_view text(const char* data, std::size_t size) {
  return size == 0 ? std::string_view() : std::string_view(data, size);
}

// Status codes of the entry points: 0 for success, else 1 + the error's kind.
int fail(const Error& error) {
  output = error.message();
  return 1 + static_cast<int>(error.kind());
}

// The smallest card code can make: it has at least as many lines as line feeds, and its widest line at least as
// many columns as characters (every character but a carriage return takes a column or more). Known without
// tokenising, so a paste far beyond a bound is refused at once.
CardLayout smallestCard(std::string_view code) {
  std::size_t lines = 0;
  std::int64_t columns = 0, widest = 0;
  for (const char c : code) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      ++lines;
      columns = 0;
    } else if (c != '\r' && (u & 0xC0) != 0x80) {
      widest = std::max(widest, ++columns);
    }
  }
  static Face mono = mustFace(monoFontBytes(), 28);  // the module's one thread keeps it from call to call
  return computeLayout(std::max<std::size_t>(lines, 1), widest, mono);
}

void appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static const char digits[] = "0123456789abcdef";
      out += "\\u00";
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

void appendJsonList(std::string& out, const std::vector<std::string>& items) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    appendJsonString(out, items[i]);
  }
  out += ']';
}

}  // namespace
}  // namespace tablira

using namespace tablira;

TABLIRA_EXPORT(tablira_alloc) void* tabliraAlloc(std::size_t size) {
  return std::malloc(size == 0 ? 1 : size);
}

TABLIRA_EXPORT(tablira_free) void tabliraFree(void* p) {
  std::free(p);
}

TABLIRA_EXPORT(tablira_output_data) const char* tabliraOutputData() {
  return output.data();
}

TABLIRA_EXPORT(tablira_output_size) std::size_t tabliraOutputSize() {
  return output.size();
}

TABLIRA_EXPORT(tablira_output_kind) int tabliraOutputKind() {
  return outputKind;
}

TABLIRA_EXPORT(tablira_output_width) double tabliraOutputWidth() {
  return static_cast<double>(outputWidth);
}

TABLIRA_EXPORT(tablira_output_height) double tabliraOutputHeight() {
  return static_cast<double>(outputHeight);
}

// Gives the output's memory back (after a large card).
TABLIRA_EXPORT(tablira_output_release) void tabliraOutputRelease() {
  std::string().swap(output);
}

// Renders a card. fileName, when not empty, stands for the file the code was read from: it gives the title and
// the language when those are empty, as the command line's -file does. A card of more than maxPixels pixels (0: no
// bound but the engine's) is refused before it is painted, and one that the text alone shows to be larger, before it is
// tokenised ("la imagen de al menos WxH píxeles es demasiado grande"). Output: the PNG, or the message of the command
// line's failure line (without its date) for an output named output.png; empty code gives its own message.
TABLIRA_EXPORT(tablira_render)
int tabliraRender(const char* code, std::size_t codeSize, const char* lang, std::size_t langSize, const char* title,
                  std::size_t titleSize, const char* fileName, std::size_t fileNameSize, double maxPixels,
                  double pixelsUpTo) {
  output.clear();
  outputKind = 0;
  outputWidth = outputHeight = 0;
  Request request;
  request.Lang = text(lang, langSize);
  request.Title = text(title, titleSize);
  request.FilePath = text(fileName, fileNameSize);
  const std::string_view codeBytes = text(code, codeSize);
  InputSource input;
  input.ReadFile = [codeBytes](const std::string&) -> Result<std::string> { return std::string(codeBytes); };
  input.StdinIsReadable = [] { return false; };
  input.ReadStdin = [] { return std::string(); };
  if (request.FilePath.empty()) request.Code = codeBytes;
  Result<Request> resolved = resolveInput(std::move(request), input);
  if (!resolved.ok()) return fail(resolved.error());
  if (trimSpace(resolved->Code).empty()) {
    return fail(Error(ErrorKind::InvalidInput, "No hay código para generar la imagen: el código está vacío"));
  }

  const SnippetItem item{std::move(resolved->Lang), std::move(resolved->Title), std::move(resolved->Code)};
  auto failure = [](const Error& error) {
    return fail(Error(error.kind(), "Error generando la imagen " + std::string("output.png") + ": " + error.message()));
  };
  auto tooLarge = [&failure](const CardLayout& layout, const char* least) {
    return failure(Error(ErrorKind::Limit, std::string("la imagen de ") + least + std::to_string(layout.W) + "x" +
                                               std::to_string(layout.H) + " píxeles es demasiado grande"));
  };
  auto pixels = [](const CardLayout& layout) { return static_cast<double>(layout.W) * static_cast<double>(layout.H); };
  if (maxPixels > 0) {
    if (const CardLayout least = smallestCard(item.Code); pixels(least) > maxPixels)
      return tooLarge(least, "al menos ");
  }
  Result<PreparedCard> card = PreparedCard::make(item);
  if (!card.ok()) return failure(card.error());
  const CardLayout& layout = card->layout();
  if (maxPixels > 0 && pixels(layout) > maxPixels) return tooLarge(layout, "");
  outputWidth = layout.W;
  outputHeight = layout.H;
  Status written;
  if (pixels(layout) <= pixelsUpTo) {
    outputKind = 1;
    output.reserve(static_cast<std::size_t>(layout.W * layout.H * 4));
    written = card->paintBands([](const Band& band) -> Status {
      for (std::int64_t y = band.top(); y < band.bottom(); ++y) {
        output.append(reinterpret_cast<const char*>(band.row(y)), static_cast<std::size_t>(band.width() * 4));
      }
      return {};
    });
  } else {
    written = card->writePng([](const std::uint8_t* data, std::size_t size) -> Status {
      output.append(reinterpret_cast<const char*>(data), size);
      return {};
    });
  }
  if (!written.ok()) return failure(written.error());
  return 0;
}

// Output: every language as a JSON array of {"name", "aliases", "filenames", "secondaryFilenames"}, in the
// registry's order.
TABLIRA_EXPORT(tablira_languages) int tabliraLanguages() {
  output = "[";
  bool first = true;
  for (const LexerPtr& lexer : globalRegistry().lexers()) {
    const Config& c = lexer->config();
    if (!first) output += ',';
    first = false;
    output += "{\"name\":";
    appendJsonString(output, c.Name);
    output += ",\"aliases\":";
    appendJsonList(output, c.Aliases);
    output += ",\"filenames\":";
    appendJsonList(output, c.Filenames);
    output += ",\"secondaryFilenames\":";
    appendJsonList(output, c.AliasFilenames);
    output += '}';
  }
  output += ']';
  return 0;
}

// Output: the name of the language the command line draws a file of this name in (its extension looked up as
// -lang), or nothing when that is plain text.
TABLIRA_EXPORT(tablira_language_for) int tabliraLanguageFor(const char* fileName, std::size_t fileNameSize) {
  output.clear();
  const std::string ext = inferLanguage(text(fileName, fileNameSize));
  if (ext.empty()) return 0;
  const LexerPtr lexer = getLexer(ext);
  if (lexer->config().Name != fallbackLexer()->config().Name) output = lexer->config().Name;
  return 0;
}
