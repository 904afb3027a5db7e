// The single entry point of rendering: a snippet in, a PNG file out. Read layout.h and painter.h next.
#pragma once

#include <string>

#include "base/error.h"
#include "base/snippet.h"

namespace tablira {

// Renders item as a code card and writes it as a PNG file at outputPath, creating its directory when missing.
// Returns std::nullopt once the file is complete and closed, or the error that stopped it.
Status renderSnippet(const SnippetItem& item, const std::string& outputPath);

}  // namespace tablira
