/*
 * Carries the option texts to a completed Request in stages. declareOptions ties the fields of an
 * OptionValues to a FlagSet, the caller parses, mergeOptions folds the alternative forms together,
 * and resolveInput fills what is still empty. The OptionValues must stay in place until parsing
 * ends, because the FlagSet writes through pointers to its fields.
 */
#include "cli/options.h"

#include <utility>

#include "base/paths.h"

namespace tablira {

namespace {

// Returns a reference to one of its arguments, so the result lives no longer than they do;
// mergeOptions copies it into a Request field at once.
const std::string& firstNonEmpty(const std::string& a, const std::string& b) {
  return a.empty() ? b : a;
}

}  // namespace

void declareOptions(FlagSet& flags, OptionValues& values) {
  flags.stringVar(&values.CodeFlag, "code", "Contenido de código a renderizar");
  flags.stringVar(&values.CodeShort, "c", "Contenido de código a renderizar (alias)");
  flags.stringVar(&values.FileFlag, "file", "Ruta al archivo con el código");
  flags.stringVar(&values.FileShort, "f", "Ruta al archivo con el código (alias)");
  flags.stringVar(&values.TitleFlag, "title", "Título de la ventana/tarjeta (ej. main.go)");
  flags.stringVar(&values.TitleShort, "t", "Título de la ventana/tarjeta (alias)");
  flags.stringVar(&values.LangFlag, "lang", "Lenguaje de programación (ej. go, javascript, python)");
  flags.stringVar(&values.LangShort, "l", "Lenguaje de programación (alias)");
  flags.stringVar(&values.OutputFlag, "out", "Ruta del archivo PNG de salida");
  flags.stringVar(&values.OutputShort, "o", "Ruta del archivo PNG de salida (alias)");
  flags.stringVar(&values.OutputLong, "output", "Ruta del archivo PNG de salida (alias)");
}

Request mergeOptions(const OptionValues& values) {
  Request r;
  r.Code = firstNonEmpty(values.CodeFlag, values.CodeShort);
  r.FilePath = firstNonEmpty(values.FileFlag, values.FileShort);
  r.Title = firstNonEmpty(values.TitleFlag, values.TitleShort);
  r.Lang = firstNonEmpty(values.LangFlag, values.LangShort);
  // The inner call ranks the two aliases: "-o a.png -output b.png" gives "a.png" unless -out has a
  // value.
  r.Output = firstNonEmpty(values.OutputFlag, firstNonEmpty(values.OutputShort, values.OutputLong));
  return r;
}

Result<Request> resolveInput(Request request, const InputSource& input) {
  if (request.Code.empty() && !request.FilePath.empty()) {
    Result<std::string> content = input.ReadFile(request.FilePath);
    if (!content)
      return std::unexpected(Error::wrap("Error al leer el archivo " + request.FilePath + ": ", content.error()));
    request.Code = std::move(*content);
    // Title and language depend on the path, not on the content, so when the file is empty and the
    // code then comes from standard input, they still describe the file.
    if (request.Title.empty()) request.Title = windowsBase(request.FilePath);
    if (request.Lang.empty()) request.Lang = inferLanguage(request.FilePath);
  }
  // The order of the tests matters: standard input is not read once there is code, and a terminal
  // is ruled out before a read that would wait for typing.
  if (request.Code.empty() && input.StdinIsReadable()) request.Code = input.ReadStdin();
  if (request.Title.empty()) request.Title = "Code Snippet";
  if (request.Output.empty()) request.Output = "output.png";
  // Code may still be empty here without being an error; the caller has to check for it.
  return request;
}

std::string usageLines() {
  return "Uso de Tablira binary:\n"
         "  ./tablira -code \"package main...\" -title \"main.go\" -lang \"go\" -out \"output.png\"\n"
         "  ./tablira -file \"path/to/file.go\" -out \"output.png\"\n"
         "  cat file.go | ./tablira -lang \"go\" -out \"output.png\"\n"
         "\n"
         "Opciones disponibles:\n";
}

}  // namespace tablira
