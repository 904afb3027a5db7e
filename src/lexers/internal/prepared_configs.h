// The configurations of the definition files, prepared at build time by cmake/DefinitionConfigs.cmake, so that
// start-up registers every definition without parsing XML. Read registry.cpp for their use.
#pragma once

#include <span>
#include <string_view>

namespace tablira {

// One definition file's <config>, as the XML loader would read it (see decodeConfig).
struct PreparedConfig {
  std::string_view Path;  // "embedded/go.xml"
  std::string_view Name;
  std::span<const std::string_view> Aliases;
  std::span<const std::string_view> Filenames;
  std::span<const std::string_view> AliasFilenames;
  std::span<const std::string_view> MimeTypes;
  bool CaseInsensitive = false;
  bool DotAll = false;
  bool NotMultiline = false;
  bool EnsureNL = false;
  float Priority = 0;
};

// Every definition file whose configuration could be prepared, in byte order of their paths. A file missing here
// (one with an <analyse> element, say) is read at start-up instead.
const std::span<const PreparedConfig> preparedConfigs();

}  // namespace tablira
