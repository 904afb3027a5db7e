// The entry point: read the command line, find the snippet, render the card, report the outcome.
#include <string>
#include <utility>
#include <vector>

#include "base/files.h"
#include "base/log.h"
#include "base/process.h"
#include "base/snippet.h"
#include "base/utf8.h"
#include "cli/flags.h"
#include "cli/options.h"
#include "render/renderer.h"

using namespace tablira;

int main(int argc, char** argv) {
  ignoreBrokenPipes();

  // Options: a bad command line ends here with status 2, a help request with status 0.
  std::vector<std::string> args = commandLineArguments(argc, argv);
  FlagSet flags(args.empty() ? std::string() : args.front());
  OptionValues options;
  declareOptions(flags, options);
  flags.parseOrExit(args.empty() ? args : std::vector<std::string>(args.begin() + 1, args.end()));

  // The snippet: from -code, else the file (which also suggests title and language), else standard input.
  Result<Request> request = resolveInput(mergeOptions(options));
  if (!request.ok()) logFatal(request.error().message());

  // Nothing to render: the usage lines on standard output, the option listing on standard error.
  if (trimSpace(request->Code).empty()) {
    writeStdout(usageLines());
    writeStderr(flags.defaults());
    return 1;
  }

  const std::string& output = request->Output;
  SnippetItem item{std::move(request->Lang), std::move(request->Title), std::move(request->Code)};
  if (Status err = renderSnippet(item, output); !err.ok()) {
    logFatal("Error generando la imagen " + output + ": " + err.error().message());
  }
  logLine("Imagen generada exitosamente en: " + output);
  return 0;
}
